# The two commands: `make run` builds and starts the game, `make test`
# installs what the tests need and runs the whole suite, also under the
# address and undefined-behaviour sanitizers.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: pot all run test test-plain test-sanitized test-hosts fuzz bench deps clean \
  window run-window test-window web serve test-web windows test-windows screenshots dist test-dist

all:
	scripts/ensure-deps build
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS) --target torvo

run: all
	./build/torvo

deps:
	scripts/ensure-deps

# The template of the game's texts, extracted from the scenes and the
# program's messages, and the English catalog po/en.po brought up to date
# with it: a new text gets an empty English to fill in.
pot:
	scripts/extract-texts po/torvo.pot
	msgmerge --quiet --no-wrap --no-fuzzy-matching --backup=none -U po/en.po po/torvo.pot

test: deps
	$(MAKE) test-plain
	$(MAKE) test-sanitized
	$(MAKE) test-hosts
	$(MAKE) test-dist
	$(MAKE) fuzz

# The further hosts, each end to end on its real platform.
test-hosts: test-window test-web test-windows

# Each fuzz target runs for FUZZ_SECONDS from the committed seeds; what it
# learns goes to a scratch corpus, never into the tree.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = key_decoder line_editor game key_log

# The native test tree, build-test, also holds the Windows game's
# end-to-end tests once test-windows has named its torvo.exe; they run
# there, under their label, not here.
test-plain:
	scripts/check-format
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_TESTS=ON -DTORVO_WERROR=ON
	cmake --build build-test -j $(JOBS)
	scripts/check-test-timeouts build-test
	ctest --test-dir build-test --output-on-failure -j $(JOBS) -LE '^wine$$'

test-sanitized:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTORVO_TESTS=ON -DTORVO_WERROR=ON -DTORVO_SANITIZE=ON \
	  -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-asan -j $(JOBS)
	scripts/check-test-timeouts build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)

fuzz:
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_FUZZ=ON -DTORVO_WERROR=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Figures, not tests: printed and written to BENCHMARKS.md with the machine
# they ran on.
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_BENCH=ON -DTORVO_WERROR=ON
	cmake --build build-bench -j $(JOBS) --target torvo micro_bench echo_peer torvo_figures window_figures
	./build-bench/bench/micro_bench --benchmark_min_time=0.2 --markdown=build-bench/micro_bench.md
	./build-bench/bench/torvo_figures --micro build-bench/micro_bench.md --out BENCHMARKS.md
	xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ./build-bench/bench/window_figures --append BENCHMARKS.md
	$(MAKE) web
	scripts/npm-ci-tests
	node bench/web_figures.js --out BENCHMARKS.md

# The window with the VGA look (SDL2): build/torvo-window.
window:
	scripts/ensure-deps window
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS) --target torvo-window

run-window: window
	./build/torvo-window

# On an X server of its own (1920×1080, with no window manager but the
# openbox that some tests start for their length), one test at a time:
# they share its keyboard.
test-window:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_TESTS=ON -DTORVO_WERROR=ON
	cmake --build build-test -j $(JOBS) --target window_e2e_tests hosts_window_tests torvo-window
	TORVO_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
	  ctest --test-dir build-test --output-on-failure -L '^(window-e2e|hosts_window)$$'
	# Remote and VNC desktops often run at 16 bits a pixel.
	TORVO_TEST_DISPLAY=1 TORVO_TEST_DEPTH=16 xvfb-run -a -s "-screen 0 1280x1024x16 -noreset" \
	  ctest --test-dir build-test --output-on-failure -L '^window-e2e$$' -R '^Desktop\.ThePictureShowsInTheDisplaysOwnDepth$$'
	# Deep colour: 10 bits a channel.
	TORVO_TEST_DISPLAY=1 TORVO_TEST_DEPTH=30 xvfb-run -a -s "-screen 0 1280x1024x30 -noreset" \
	  ctest --test-dir build-test --output-on-failure -L '^window-e2e$$' -R '^Desktop\.ThePictureShowsInTheDisplaysOwnDepth$$'
	# A large screen, where the first window is larger than on the usual one.
	TORVO_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 3840x2160x24 -noreset" \
	  ctest --test-dir build-test --output-on-failure -L '^window-e2e$$' \
	  -R '^Desktop\.TheFirstWindowTakesTheLargestWholeScaleTheScreenComfortablyHolds$$'


# The web page (emscripten): build-web/ holds index.html, the two files
# it loads, its manifest, icons and service worker, ready for any static
# web server, and beside each but the icons its copy compressed for the
# servers that send one (gzip -n: the same bytes at every build). The icons are drawn by a tool of a native build of its own.
# Debian's emscripten finds its node modules through NODE_PATH when the
# node on PATH is not Debian's.
WEB_NODE_PATH ?= /usr/share/nodejs
WEB_WERROR ?= OFF
WEB_FILES = index.html torvo.js torvo.wasm manifest.webmanifest icon-192.png icon-512.png service-worker.js \
  winning-road.log
web:
	scripts/ensure-deps web
	cmake -S . -B build-web-tools -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_PAGE_ICONS=ON -DTORVO_WERROR=$(WEB_WERROR)
	cmake --build build-web-tools -j $(JOBS) --target torvo_page_icons
	NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S . -B build-web-cmake -DCMAKE_BUILD_TYPE=Release -DTORVO_WERROR=$(WEB_WERROR) \
	  -DTORVO_PAGE_ICONS_TOOL=$(CURDIR)/build-web-tools/tools/torvo_page_icons
	NODE_PATH=$(WEB_NODE_PATH) cmake --build build-web-cmake -j $(JOBS) --target torvo_web_page
	rm -rf build-web
	mkdir -p build-web
	cd build-web-cmake/page && cp $(WEB_FILES) $(CURDIR)/build-web/
	cd build-web && gzip -n -9 -k $(filter-out %.png,$(WEB_FILES))

# On 127.0.0.1:8000 unless told otherwise: make serve PORT=8001, and
# ADDRESS=0.0.0.0 for the other machines of the network too.
PORT ?= 8000
ADDRESS ?= 127.0.0.1
serve: web
	scripts/serve-web build-web $(PORT) $(ADDRESS)

# The page in headless Chromium, driven by puppeteer-core from tests/web.
# Each test has two minutes: a hung page fails with the test's name.
# Its screens are checked against the tables the other hosts' tests use,
# which the native test build writes as JSON.
WEB_TEST_TIMEOUT_MS ?= 120000
test-web:
	$(MAKE) web WEB_WERROR=ON
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_TESTS=ON -DTORVO_WERROR=ON
	cmake --build build-test -j $(JOBS) --target screen_spans
	scripts/npm-ci-tests
	cd tests/web && node --test --test-concurrency=1 --test-timeout=$(WEB_TEST_TIMEOUT_MS)


# The Windows console build (mingw-w64): build-windows/torvo.exe, one static
# file, with the winning road beside it. -O2 as the other builds: g++ 12
# warns falsely on -O3's inlining of std::string in the shared number
# format. Its icon is drawn by a tool of a native build of its own.
WINDOWS_WERROR ?= OFF
windows:
	scripts/ensure-deps windows
	cmake -S . -B build-windows-tools -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_EXE_ICON=ON -DTORVO_WERROR=$(WINDOWS_WERROR)
	cmake --build build-windows-tools -j $(JOBS) --target torvo_exe_icon
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTORVO_WERROR=$(WINDOWS_WERROR) \
	  -DTORVO_EXE_ICON_TOOL=$(CURDIR)/build-windows-tools/tools/torvo_exe_icon
	cmake --build build-windows -j $(JOBS)

# The Windows console host's own unit tests, and the game under Wine in the
# end-to-end harness (label wine, with time limits of their own).
test-windows:
	$(MAKE) windows WINDOWS_WERROR=ON
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_TESTS=ON -DTORVO_WERROR=ON \
	  -DTORVO_WINDOWS_EXE=$(CURDIR)/build-windows/torvo.exe
	cmake --build build-test -j $(JOBS) --target hosts_windows_tests wine_e2e_tests
	ctest --test-dir build-test --output-on-failure -j $(JOBS) -L '^(hosts_windows|wine)$$'; \
	  status=$$?; wine=build-test/tests/wine-status.txt; \
	  if [ -f $$wine ] && ! grep -qx ready $$wine; then echo "test-windows: the Wine tests skipped: $$(cat $$wine)"; fi; \
	  exit $$status


# What players download, in dist/: the source, the Debian source and
# binary packages, the Windows zip and the page's zip, with their
# SHA256SUMS (scripts/make-dist; build-dist/ is its scratch space), the
# same bytes whenever and wherever one commit is built.
dist:
	scripts/ensure-deps dist
	$(MAKE) windows
	$(MAKE) web
	scripts/make-dist dist build-dist $(JOBS)

# The downloads checked with lintian, appstreamcli and desktop-file-validate,
# each package unpacked and its games played in the end-to-end harnesses of
# the plain test tree (built already in `make test`), the Windows zip's game
# under Wine, the downloads made again and compared, and the source built
# alone (scripts/check-dist). The Windows game and the page are built as
# their tests build them, so that `make test` builds them once.
test-dist:
	$(MAKE) dist WINDOWS_WERROR=ON WEB_WERROR=ON
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_TESTS=ON -DTORVO_WERROR=ON \
	  -DTORVO_WINDOWS_EXE=$(CURDIR)/build-windows/torvo.exe
	cmake --build build-test -j $(JOBS) --target e2e_tests window_e2e_tests wine_e2e_tests
	scripts/check-dist dist build-dist/check build-test $(JOBS)


# PNG pictures of a few screens, through the VGA picture, into doc/.
screenshots:
	scripts/ensure-deps screenshots
	cmake -S . -B build-screenshots -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_SCREENSHOTS=ON -DTORVO_WERROR=ON
	cmake --build build-screenshots -j $(JOBS) --target torvo_screenshots
	./build-screenshots/tools/torvo_screenshots doc


clean:
	rm -rf build build-test build-asan build-fuzz build-bench build-web build-web-cmake build-web-tools build-windows \
	  build-windows-tools build-windows-e2e build-dist dist
