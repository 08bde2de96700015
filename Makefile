# Orvane Solitaire: the project's one entry point.
#   make        builds the game page and the launcher into dist/
#   make test   installs whatever the tests need when it is missing, then runs every test
#   make play   builds the game and opens it
#   make bench  measures size and speed
#   make screenshots  takes the documentation's pictures of the page (docs/drag.png, docs/selected.png)

PAGE_SOURCES := page/game.html page/build.cmake $(wildcard page/game/*.js page/view/*.js page/input/*.js)

.PHONY: all page deps test test-page play bench screenshots

all: page

page: dist/game.html

dist/game.html: $(PAGE_SOURCES)
	cmake -DOUT=$@ -P page/build.cmake

deps:
	bash tools/install-deps

test: deps all test-page

test-page: page
	node --test --test-concurrency=1 tests/page/

screenshots: deps page
	node tests/page/screenshots.mjs

play: page
	xdg-open dist/game.html 2>/dev/null || chromium dist/game.html
