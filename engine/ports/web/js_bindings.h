#pragma once

#include <cstdint>

// The browser's side of the web backends, written in JavaScript (web/lib/*.js) and linked in by
// emscripten. Strings are UTF-8, pointers are into the module's memory.
extern "C" {

// Drawing (WebGL or a 2D canvas on the page's canvas). Texture 0 is plain white, for filled
// rectangles; target 0 is the canvas, others are off-screen frames.
enum DrawingWay { kNoDrawing = 0, kDrawingWebGl = 1, kDrawing2d = 2 };
int skr_draw_init();  // the DrawingWay chosen
int skr_draw_target_create(int width, int height);
void skr_draw_target_drop(int target);
int skr_draw_frame_width(int target);
int skr_draw_frame_height(int target);
void skr_draw_begin(int target, int r, int g, int b);
int skr_draw_texture(const uint8_t* rgba, int width, int height);
void skr_draw_drop_texture(int id);
void skr_draw_clip(int x, int y, int width, int height);
void skr_draw_quad(int texture, float x0, float y0, float x1, float y1, float x2, float y2,
                   float x3, float y3, float u0, float v0, float u1, float v1, float r, float g,
                   float b, float a);
void skr_draw_end();
int skr_draw_read(int target, uint8_t* rgba, int width, int height);

// Text (a 2D canvas, with the pack's fonts registered through FontFace).
int skr_text_font_ready(const char* font_file);
void skr_text_metrics(const char* font_file, int size, int* ascent, int* height, int* line_skip);
float skr_text_advance(const char* font_file, int size, const char* text);
void skr_text_begin(int width, int height);
void skr_text_draw(const char* font_file, int size, const char* text, float x, float y, int r,
                   int g, int b, int outline, int outline_r, int outline_g, int outline_b);
void skr_text_end(uint8_t* rgba, int width, int height);

// Sound (WebAudio). Files are paths in the module's file system.
void skr_audio_preload(const char* file);
void skr_audio_play_music(const char* file, int loop);
void skr_audio_stop_music();
void skr_audio_music_volume(float v);
void skr_audio_play_effect(int id, const char* file);
void skr_audio_stop_effect(int id);
void skr_audio_effects_volume(float v);
void skr_audio_pause_effects();
void skr_audio_resume_effects();
void skr_audio_stop_effects();

// The browser-kept save: every entry as JSON [[key, type, value], ...] (caller frees); a commit of
// entries in the same form, all or none (1 when kept).
char* skr_store_load();
int skr_store_commit(const char* entries_json);
}
