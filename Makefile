# make run   — install what is missing, build and start the game
# make test  — install what is missing, build and run every test
# make bench — build and run the benchmarks

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: setup run build test bench format clean

setup:
	@./tools/setup.sh

build: setup
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKALKORA_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build
	./build/release/kalkora $(ARGS)

test: setup
	@cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKALKORA_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: setup
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKALKORA_TESTS=OFF -DKALKORA_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@cd build/bench && ./bench/kalkora_bench && ./bench/kalkora_launch_bench && ./bench/kalkora_quiz_cpu_bench

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
