# make run   installs what is missing, builds and starts PlovarMac
# make test  installs what is missing, builds and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test sanitize fuzz clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./scripts/run-app.sh $(BUILD)/app/PlovarMac

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UBSan, the analysis driver's tests included; the
# Google Benchmark programs are left out of that build.
sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DPLOVAR_SANITIZE=ON -DPLOVAR_BENCH=OFF"

# Each libFuzzer target (log splitter, URL decoder, XML reader) for a bounded time; needs clang.
fuzz: deps
	./scripts/run-fuzz.sh

clean:
	rm -rf build build-asan build-fuzz
