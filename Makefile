# The two set-up commands of README.md: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
BUILD_TYPE ?= Release

.PHONY: all deps configure build run test test-asan bench install clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null; fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only vn and the files beside it: the tests and benchmarks are left for `make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vn_runtime
	$(BUILD)/bin/vn

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own
# folder so it never disturbs the normal build. Any UBSan report fails the test.
# Leak detection stays off: Qt, fontconfig and the offscreen platform keep caches
# alive until exit that LeakSanitizer reports as leaks of ours.
ASAN_BUILD ?= build-asan
ASAN_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
test-asan: deps
	@if [ ! -f $(ASAN_BUILD)/build.ninja ]; then \
	  cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_FLAGS="$(ASAN_FLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$(ASAN_FLAGS)" \
	    -DCMAKE_SHARED_LINKER_FLAGS="$(ASAN_FLAGS)" >/dev/null; fi
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The suite with its desktop entries, icons and metadata, into PREFIX (CMake's default,
# /usr/local, when unset).
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")

# Only the benchmark programs: build/bench also holds CMake's folders, which are
# executable too but cannot be run.
bench: build
	@for b in $(BUILD)/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b" || exit 1; fi; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
