# The two commands: `make run` builds and starts the game, `make test`
# installs what the tests need and runs the whole suite, also under the
# address and undefined-behaviour sanitizers.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test test-plain test-sanitized fuzz bench deps clean

all:
	scripts/ensure-deps build
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS)

run: all
	./build/torvo

deps:
	scripts/ensure-deps

test: deps
	$(MAKE) test-plain
	$(MAKE) test-sanitized
	$(MAKE) fuzz

# Each fuzz target runs for FUZZ_SECONDS from the committed seeds; what it
# learns goes to a scratch corpus, never into the tree.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = key_decoder line_editor game

test-plain:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_TESTS=ON
	cmake --build build-test -j $(JOBS)
	ctest --test-dir build-test --output-on-failure -j $(JOBS)

test-sanitized:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTORVO_TESTS=ON -DTORVO_SANITIZE=ON \
	  -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)

fuzz:
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Figures, not tests: printed and written to BENCHMARKS.md with the machine
# they ran on.
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVO_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target torvo micro_bench echo_peer torvo_figures
	./build-bench/bench/micro_bench --benchmark_min_time=0.2 --markdown=build-bench/micro_bench.md
	./build-bench/bench/torvo_figures --micro build-bench/micro_bench.md --out BENCHMARKS.md

clean:
	rm -rf build build-test build-asan build-fuzz build-bench
