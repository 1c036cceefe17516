# The two commands of the README, and the pieces they are made of.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
EXAMPLE    ?= examples/geography.kvil

.PHONY: all setup build run test test-asan package fuzz bench clean

all: build

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/kvil $(EXAMPLE)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The Debian package build/kvil_VERSION_ARCH.deb, made from the same Release build as `make test`.
package: build
	cd $(BUILD) && cpack -G DEB

# The content tests and the corpus replay once more under AddressSanitizer and UBSan.
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKVIL_SANITIZE=ON -DKVIL_GUI=OFF -DKVIL_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# libFuzzer over the reader and parser; FUZZ_SECONDS sets how long, FUZZ_JOBS how many processes.
# The corpus grows in $(FUZZ_BUILD)/corpus; a crashing input is written to $(FUZZ_BUILD)/crash-*.
# UBSan findings abort too, so that the fuzzer sees them as crashes.
FUZZ_SECONDS ?= 600
FUZZ_JOBS    ?= $(JOBS)
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVIL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_parser
	mkdir -p $(FUZZ_BUILD)/corpus
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  $(FUZZ_BUILD)/fuzz/fuzz_parser -max_total_time=$(FUZZ_SECONDS) -dict=fuzz/kvil.dict \
	  -fork=$(FUZZ_JOBS) -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus fuzz/corpus

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
