# make play: installs what is missing, builds, opens the game.
# make test: installs what is missing, builds, runs every test twice (plain and under ASan/UBSan).
# make package: the Debian package, built with Debian's hardening flags, into dist/.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
PACKAGE ?= build-package
ARGS    ?=

.PHONY: deps build build-asan play test test-plain test-asan bench package clean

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

test: test-plain test-asan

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

clean:
	rm -rf $(BUILD) $(ASAN) $(PACKAGE) dist
