#pragma once

// What the web host asks of the page (web/lib/page.js).
extern "C" {
// Shares through the Web Share API, else downloads the picture and text; answers later through
// skr_share_finished.
void skr_page_share(const char* text, const char* picture_path);
void skr_page_open(const char* url);
// Start-up numbers from the page's address (?seed=N); 0 when absent.
int skr_page_has_seed();
double skr_page_seed();
// The languages the browser asks pages for, best first, joined by ':' ("de-DE:de:en"); the
// caller frees the text.
char* skr_page_languages();
// Tells the page the first frame is on the canvas (it times the start and hides its loader).
void skr_page_first_frame();
// The game cannot run in this browser (why: one line); the page says so in place of the canvas.
void skr_page_cannot_start(const char* why);
// The game has ended: the page says so in place of the canvas.
void skr_page_ended();
// Hooks the canvas's pointer, key, visibility and resize events up to the exported functions.
void skr_page_listen();
}
