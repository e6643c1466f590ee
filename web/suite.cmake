# The browser build and its tests in headless Chromium, as part of the desktop build and suite.
# The web build is its own emscripten project (web/CMakeLists.txt) in build-web/; this only runs it
# after the asset pack is made, and registers the browser test.
add_custom_target(web ALL
  COMMAND ${CMAKE_COMMAND} -E env SKORRATH_ASSETS=${CMAKE_BINARY_DIR}/assets
          SKORRATH_DESKTOP=$<TARGET_FILE:skorrath> ${CMAKE_SOURCE_DIR}/web/tools/build.sh
  DEPENDS assets skorrath
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  USES_TERMINAL
  COMMENT "Building the browser version into build-web/")

add_test(NAME browser
  COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/browser_test.mjs
          --www ${CMAKE_SOURCE_DIR}/build-web/www --desktop $<TARGET_FILE:skorrath>
          --assets ${CMAKE_BINARY_DIR}/assets --out ${CMAKE_BINARY_DIR}/browser-test)
# Real time in a real browser: a minute or two, more on a loaded machine. It runs alone, since its
# checks follow the browser's real clock.
set_tests_properties(browser PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE LABELS browser)

# The smoke test in Firefox (firefox-esr under Xvfb, over WebDriver BiDi).
add_test(NAME browser_firefox
  COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/firefox_test.mjs
          --www ${CMAKE_SOURCE_DIR}/build-web/www --out ${CMAKE_BINARY_DIR}/firefox-test)
set_tests_properties(browser_firefox PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE LABELS browser)
