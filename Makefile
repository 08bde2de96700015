# Orvane Solitaire: the project's one entry point.
#   make        builds the game page and the launcher into dist/ and prints their SHA-256
#   make check  lints the page's script and tests the game's core, in seconds, with no browser
#   make test   installs whatever the tests need when it is missing, then runs every test
#   make play   builds the game and opens it
#   make bench  measures size and speed beside the page before motion (COMPARE="<other game.html> ..." beside other builds, QUICK=1 in less time)
#   make soak   runs the restore fuzzing and the soak long (ORVANE_SEED=<seed> replays a run)
#   make screenshots  retakes the pictures in docs/ from the real browser
#   make speech  plays a scripted keyboard game with the Orca screen reader (PAGE=<file> for another page)
#   make speech-game  plays a Draw 1 and a Draw 3 game to a win by keys with Orca, as a blind player would, and checks every sentence

PAGE_SOURCES := page/game.html page/mark.svg page/build.cmake $(wildcard page/game/*.js page/actions/*.js page/view/*.js page/input/*.js)

.PHONY: all page launcher deps check test test-page test-firefox test-launcher test-reproducible play bench screenshots soak speech speech-game

# The checksums that a downloaded executable can be compared with (README.md).
all: page launcher
	@sha256sum dist/game.html dist/OrvaneSolitaire.exe

page: dist/game.html

dist/game.html: $(PAGE_SOURCES)
	cmake -DOUT=$@ -P page/build.cmake

deps:
	bash tools/install-deps

test: deps all check test-launcher test-page test-firefox test-reproducible

# What needs no browser: the lint of the page's script (ESLint, from the npm packages that
# `make test` installs) and the tests of the game's core and of that lint, in Node.
check:
	@test -d node_modules/eslint || { echo "make check needs the npm packages: run npm ci, or make test once"; exit 1; }
	node tools/lint-page.mjs
	node --test tests/core/ tests/lint/

# Four files side by side: every page runs on a stopped clock and its motion is seen frame by
# frame, so no test depends on the machine's speed.
test-page: page
	node --test --test-concurrency=4 tests/page/

# The same page in Debian's Firefox ESR, where the engines differ: storage, input, layout.
test-firefox: page
	node --test --test-concurrency=1 tests/firefox/

# The restore fuzzing and the soak, long: thousands of damaged saves and of actions by real input.
# `make test` runs the same files at a size that takes seconds.
soak: deps page
	ORVANE_LONG=1 node --test --test-concurrency=1 tests/page/fuzz.test.mjs tests/page/soak.test.mjs

# The launcher's CMake builds live in build/native and build/windows (launcher/CMakePresets.json);
# cmake rebuilds whatever an edited source or page makes stale.
launcher: page
	cd launcher && cmake --preset windows >/dev/null && cmake --build --preset windows --target launcher

test-launcher: page
	cd launcher && cmake --preset native >/dev/null && cmake --build --preset native && ctest --preset native
	cd launcher && cmake --preset windows >/dev/null && cmake --build --preset windows && ctest --preset windows

# Two builds in fresh folders must give the same bytes.
test-reproducible:
	bash tools/check-reproducible

play: deps launcher
	bash launcher/play.sh

# The README's pictures, taken from the real browser.
screenshots: deps page
	node tests/page/screenshots.mjs

# What a blind player hears: Orca reads the page in Chromium on a virtual display while a scripted
# keyboard game is played by real key events; its speech is compared with tests/speech/expected.txt.
# It takes over a minute, so `make test` leaves it out. PAGE=<file> checks another build of the page.
PAGE ?= dist/game.html
speech: deps page
	node --test tests/speech/
	bash tests/speech/run.sh $(PAGE)

# Whole won games with Orca: a fixed winnable Draw 1 deal and a Draw 3 one played by keys as a blind
# player plays them, reading the board with the reading keys and reaching each card by the fewest
# keys, then Enter in the win dialog and keys of the next game; every sentence is checked against
# the game. Prints the figures and one summary line a game; fails on an untrue sentence, a silent
# key, the focus off the board, a key but the winning one answered twice or a next game of another
# variant. It takes about half an hour, so `make test` leaves it out.
speech-game: deps page
	SPEECH_TIMEOUT=3600 SPEECH_OUT=tests/out/speech-game bash tests/speech/run.sh $(PAGE) whole.mjs

# The page before motion, the bench's reference: its commit's page sources, joined by its own build.
BEFORE_MOTION := build/before-motion/game.html
$(BEFORE_MOTION):
	rm -rf build/before-motion/src && mkdir -p build/before-motion/src
	git archive ed090a2 page | tar -x -C build/before-motion/src
	cmake -DOUT=$@ -P build/before-motion/src/page/build.cmake

# Size and speed, measured where a player would feel them; nothing here passes or fails.
# The page is measured beside the page before motion, built once from its commit into build/, and
# COMPARE="<other game.html> ..." measures other builds of the page beside it in the same run,
# interleaved; QUICK=1 takes fewer samples and leaves Lighthouse out.
# The resources are the .rsrc section: the icon, the version information and the manifest; in the
# file the section is padded to the linker's 512-byte alignment.
bench: deps launcher $(BEFORE_MOTION)
	@exe=$$(stat -c %s dist/OrvaneSolitaire.exe); page=$$(stat -c %s dist/game.html); \
	rsrc=$$(printf %d 0x$$(x86_64-w64-mingw32-objdump -h dist/OrvaneSolitaire.exe | awk '$$2 == ".rsrc" { print $$3 }')); \
	padded=$$(((rsrc + 511) / 512 * 512)); \
	echo "launcher: $$exe bytes with a $$page-byte page: $$((exe - page - padded)) bytes of code and headers (target: under 4096)"; \
	echo "resources: $$rsrc bytes of icon, version information and manifest, $$padded in the file; the page plus $$((exe - page)) bytes in all (target: under 16384)"
	node bench/page.mjs $(foreach f,$(COMPARE),--compare $(f)) --reference $(BEFORE_MOTION) $(if $(QUICK),--quick)

