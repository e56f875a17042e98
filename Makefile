# make play: installs what is missing, builds, opens the game.
# make test: installs what is missing, builds, runs every test twice (plain and under ASan/UBSan).
JOBS  ?= $(shell nproc)
BUILD ?= build
ASAN  ?= build-asan
ARGS  ?=

.PHONY: deps build build-asan play test test-plain test-asan bench clean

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

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN)
