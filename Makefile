# make run   — install what is missing, build and start the game
# make test  — install what is missing, build (benchmarks included, warnings
#              as errors) and run every test, as CI does
# make bench — build the Release tree and the benchmarks without a warning,
#              and run the benchmarks
# make package — build the Debian package in build/release/package/

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# One test more than the cores: a few tests wait on child processes, the disk
# or a killed writer, and another test uses the core meanwhile.
TEST_JOBS ?= $(shell expr $(JOBS) + 1)
ARGS ?=

.PHONY: setup run build test bench package format clean

setup:
	@./tools/setup.sh

# A new tree is made with Ninja, which starts a target's compiles before the
# libraries it links are done; a tree made earlier keeps its own generator.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)

build: setup
	@cmake -S . -B build/release $(call generator,build/release) -DCMAKE_BUILD_TYPE=Release -DKALKORA_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build
	./build/release/kalkora $(ARGS)

# The Release tree with the benchmarks, warnings as errors: the optimiser's own
# warnings (-O3, no sanitiser) show only there.
BENCH_TREE = cmake -S . -B build/bench $(call generator,build/bench) -DCMAKE_BUILD_TYPE=Release -DKALKORA_TESTS=OFF \
	-DKALKORA_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null

# The sanitised tree builds the benchmarks too, so that every file, theirs
# included, compiles without a warning; a second, Release compile of the whole
# program would take a fifth of the run again ("make bench" does it).
test: setup
	@cmake -S . -B build/test $(call generator,build/test) -DCMAKE_BUILD_TYPE=Debug -DKALKORA_SANITIZE=ON \
		-DKALKORA_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && ctest --output-on-failure -j $(TEST_JOBS) --timeout 300

bench: setup
	@$(BENCH_TREE)
	@cmake --build build/bench -j $(JOBS)
	@# Every benchmark runs even when one misses its budget; the target fails if any did.
	@cd build/bench && s=0; ./bench/kalkora_bench || s=1; ./bench/kalkora_launch_bench || s=1; \
		./bench/kalkora_play_cpu_bench || s=1; \
		XDG_DATA_HOME=$$(mktemp -d) QT_QPA_PLATFORM=offscreen LD_PRELOAD=$$PWD/bench/libkalkora_slow_sync.so \
		./bench/kalkora-bench-game -qwindowgeometry 1366x768 --answer-times || s=1; exit $$s

package: build
	@cd build/release && cpack -G DEB
	@ls build/release/package/*.deb

format:
	@clang-format -i $$(find src tests tools bench -name '*.cpp' -o -name '*.h')

clean:
	rm -rf build
