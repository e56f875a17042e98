# make play: installs what is missing, builds, opens the game.
# make test: installs what is missing, builds, runs every test twice (plain and under ASan/UBSan), then
#   the browser build's test in headless Chromium.
# make package: the Debian package, built with Debian's hardening flags, into dist/.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
PACKAGE ?= build-package
ARGS    ?=

.PHONY: deps build build-asan play test test-plain test-asan bench package web serve-web test-web test-web-run bench-web clean

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DTOWERHOLD_SANITIZE=ON -DTOWERHOLD_BENCH=OFF >/dev/null
	cmake --build $(ASAN) -j $(JOBS)

play: build
	./$(BUILD)/towerhold $(ARGS)

# The browser build runs beside the desktop tests, at a lower priority so that they keep the processor;
# its test runs last, alone. Each part says how long it took.
test: build
	@start=$$(date +%s); echo "make test: the browser build runs beside the desktop tests"; \
	nice -n 10 bash scripts/build-web $(JOBS) $(BUILD)/tools/towerhold-icon >$(BUILD)/build-web.out 2>&1 & web=$$!; \
	native=0; $(MAKE) --no-print-directory test-plain test-asan || native=$$?; \
	webbuild=0; wait $$web || webbuild=$$?; cat $(BUILD)/build-web.out; \
	[ $$native -eq 0 ] && [ $$webbuild -eq 0 ] || exit 1; \
	$(MAKE) --no-print-directory test-web-run && echo "make test: $$(( $$(date +%s) - start )) s after the desktop build"

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN) && \
	  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Colour codes only on a terminal, never into a file the figures are kept in.
bench: build
	@colour=$$([ -t 1 ] && echo true || echo false); \
	for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_color=$$colour; done

package: deps
	cmake -S . -B $(PACKAGE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOWERHOLD_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	  "-DCMAKE_CXX_FLAGS=$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" >/dev/null
	cmake --build $(PACKAGE) -j $(JOBS) --target towerhold towerhold-package-files
	cd $(PACKAGE) && cpack -B $(CURDIR)/dist >/dev/null
	@ls dist/towerhold_*.deb

# The browser build (build-web/game) and a server for it. The desktop build's towerhold-icon paints the
# page's icons; its game draws the screens the test compares.
web: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target towerhold-icon towerhold >/dev/null
	@bash scripts/build-web $(JOBS) $(BUILD)/tools/towerhold-icon

# The browser test: Debian's Chromium, headless, touching the served page.
test-web: web
	@$(MAKE) --no-print-directory test-web-run

test-web-run:
	@start=$$(date +%s); node web/test/browser-test.js build-web/game $(BUILD)/towerhold; status=$$?; \
	echo "test-web: $$(( $$(date +%s) - start )) s"; exit $$status

# The battle-frame benchmark in the browser, to hold against bench_battle_frame's figures.
bench-web: web
	NODE_PATH=/usr/share/nodejs cmake --build build-web/game -j $(JOBS) --target bench_battle_frame >/dev/null
	node web/bench/run-bench.js build-web/game

# On this machine's loopback address; WEB_BIND=0.0.0.0 serves it to the phones of the same network too.
WEB_PORT ?= 8080
WEB_BIND ?= 127.0.0.1
serve-web: web
	@echo "Towerhold at http://$(WEB_BIND):$(WEB_PORT)/index.html"
	cd build-web/game && python3 -m http.server $(WEB_PORT) --bind $(WEB_BIND)

clean:
	rm -rf $(BUILD) $(ASAN) $(PACKAGE) dist build-web
