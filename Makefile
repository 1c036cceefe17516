# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README, and the pieces they are made of.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
EXAMPLE    ?= examples/geography.kvil

.PHONY: all setup build run test test-asan package fuzz fuzz-smoke bench clean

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

# Every test program once more, the window included, built by Clang with AddressSanitizer and
# UBSan, leaks detected. scripts/lsan.supp names each leak that is not ours.
ASAN_CXX ?= clang++
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_CXX_COMPILER=$(ASAN_CXX) -DCMAKE_BUILD_TYPE=Debug -DKVIL_SANITIZE=ON -DKVIL_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# libFuzzer over one target: FUZZ_TARGET=parser (the reader and parser), mimeapps (the editing of
# mimeapps.list), resultfile (the reader of the journal's result files), sealed (the reader of
# sealed tests) or banks (the GIFT, Aiken and Moodle XML readers and writers of --import and
# --export). FUZZ_SECONDS sets how long, FUZZ_JOBS how many processes. The corpus grows in
# $(FUZZ_BUILD)/corpus-TARGET; a crashing input is written to $(FUZZ_BUILD)/TARGET-crash-*.
# UBSan findings abort too, so that the fuzzer sees them as crashes.
FUZZ_SECONDS ?= 600
FUZZ_JOBS    ?= $(JOBS)
FUZZ_TARGET  ?= parser
FUZZ_SEEDS_parser     = fuzz/corpus
FUZZ_DICT_parser      = fuzz/kvil.dict
FUZZ_SEEDS_mimeapps   = fuzz/corpus-mimeapps
FUZZ_DICT_mimeapps    = fuzz/mimeapps.dict
FUZZ_SEEDS_resultfile = fuzz/corpus-resultfile
FUZZ_DICT_resultfile  = fuzz/resultfile.dict
FUZZ_SEEDS_sealed     = fuzz/corpus-sealed
FUZZ_DICT_sealed      =
FUZZ_SEEDS_banks      = fuzz/corpus-banks
FUZZ_DICT_banks       = fuzz/banks.dict
# The dictionary switch of target $(1), where it has a dictionary.
fuzz_dict = $(if $(FUZZ_DICT_$(1)),-dict=$(FUZZ_DICT_$(1)))
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVIL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_$(FUZZ_TARGET)
	mkdir -p $(FUZZ_BUILD)/corpus-$(FUZZ_TARGET)
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  $(FUZZ_BUILD)/fuzz/fuzz_$(FUZZ_TARGET) -max_total_time=$(FUZZ_SECONDS) $(call fuzz_dict,$(FUZZ_TARGET)) \
	  -fork=$(FUZZ_JOBS) -artifact_prefix=$(FUZZ_BUILD)/$(FUZZ_TARGET)- \
	  $(FUZZ_BUILD)/corpus-$(FUZZ_TARGET) $(FUZZ_SEEDS_$(FUZZ_TARGET))

# CI's short fuzzing: every fuzz target built as `make fuzz` builds it, then each run for
# FUZZ_SMOKE_SECONDS from its seeds (a copy: the smoke leaves the tree as it was), one process each
# (scripts/fuzz-smoke). A crash, a trap of an invariant or a UBSan finding fails it, its input in
# $(FUZZ_BUILD)/TARGET-crash-*.
FUZZ_TARGETS       = parser mimeapps resultfile sealed banks
FUZZ_SMOKE_SECONDS ?= 20
fuzz-smoke: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVIL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) $(foreach t,$(FUZZ_TARGETS),--target fuzz_$(t))
	set -e; $(foreach t,$(FUZZ_TARGETS),bash scripts/fuzz-smoke $(FUZZ_BUILD) $(t) $(FUZZ_SEEDS_$(t)) $(FUZZ_SMOKE_SECONDS) $(call fuzz_dict,$(t));)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
