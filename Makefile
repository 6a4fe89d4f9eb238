# A thin layer over CMake: `make run` starts the roller on the shipped
# treasure types, `make test` builds and runs every check that CI runs.
# Both first install the Debian packages they need when some are missing
# (tools/install-deps; NO_INSTALL=1 turns that off), the other targets
# do not. The steps of `make test`:
#   check     warnings as errors, unit and end-to-end tests, the manual
#             pages' lint and an install into a temporary prefix ($(BUILD)-test)
#   package   the Debian package, built for /usr in $(BUILD)-package, its contents
#             listed and checked
#   fuzz      each libFuzzer target for FUZZ_SECONDS, all at once ($(BUILD)-fuzz)
#   bench     the benchmarks once ($(BUILD)-bench); their figures are printed
#             and checked against the targets, but only a crash fails the run
#   web-check the browser edition built with emscripten ($(BUILD)-web) and its
#             tests in Chromium, WebKit and Firefox, the same rolls as the
#             terminal program of $(BUILD)-test among them
#   web-bench the browser edition's size and speed against its targets; like
#             bench, only a crash fails it
#   sanitize  the whole test suite again under ASan and UBSan, built with
#             clang ($(BUILD)-sanitize)
# `make install` installs the programs under PREFIX (/usr/local).
# `make web` builds the browser edition's static site into $(BUILD)-web/site,
# `make web-serve` serves it on http://$(WEB_HOST):$(WEB_PORT)/ (WEB_HOST=0.0.0.0
# for a phone on the same network). `make package` builds the Debian package
# with the build packages alone (tools/install-deps build), in $(BUILD)-package;
# `make screenshots` makes the README's pictures in docs/images again.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The browser tests each start a browser of several processes: more than
# eight at once only load the machine until pages miss their own timeouts.
WEB_JOBS ?= $(shell n=$(JOBS); [ $$n -gt 8 ] && n=8; echo $$n)
FUZZ_SECONDS ?= 60
# The fuzz and sanitizer builds use clang: libFuzzer is clang's, and its
# UBSan keeps every check (see ORV_SANITIZE in CMakeLists.txt).
CLANGXX ?= clang++
CLANG_WERROR ?= ON
EMCMAKE ?= emcmake
WEB_PORT ?= 8000
WEB_HOST ?= 127.0.0.1
PREFIX ?= /usr/local
INSTALL_DEPS = tools/install-deps

SANITIZER_LOGS = $(CURDIR)/$(BUILD)-sanitize/sanitizer-logs
# Reports go to files as well as failing the program: a program that runs
# inside tmux for an end-to-end test has no stderr that ctest would see.
ASAN_CHECKS = detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
SANITIZER_ENV = \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=$(SANITIZER_LOGS)/ubsan
# The end-to-end tests run without the leak check: it stops the world at
# exit by ptrace, and a hang-up that arrives meanwhile (the tests close the
# window under the program) can leave it spinning for good. The unit tests
# cover the same code with the leak check on.
UNIT_ASAN = ASAN_OPTIONS=detect_leaks=1:$(ASAN_CHECKS):log_path=$(SANITIZER_LOGS)/asan
E2E_ASAN = ASAN_OPTIONS=detect_leaks=0:$(ASAN_CHECKS):log_path=$(SANITIZER_LOGS)/asan
SANITIZER_CTEST = ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS)

.PHONY: all build run install test check package fuzz bench sanitize clean web web-serve web-check web-bench \
	screenshots

all: build

# Only the programs: playing needs neither GoogleTest nor tmux. They are
# built for PREFIX, where treasure looks for the installed treasure types.
define build_programs
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF \
		-DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)
endef

build:
	$(build_programs)

run:
	@$(INSTALL_DEPS) build
	$(build_programs)
	cd data && ../$(BUILD)/treasure

# The programs, their manual pages and the shipped treasure types under
# PREFIX (sudo for /usr/local; PREFIX=$$HOME/.local needs none).
install:
	@$(INSTALL_DEPS) build
	$(build_programs)
	cmake --install $(BUILD)

# The packages are checked once, before the first step. The sanitizer run
# comes last, so that ctest's summary closes the output.
TEST_STEPS = check package web-check fuzz bench web-bench sanitize
test:
	@$(INSTALL_DEPS) test
	@$(MAKE) --no-print-directory $(TEST_STEPS)

check:
	cmake -S . -B $(BUILD)-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON
	cmake --build $(BUILD)-test -j $(JOBS)
	ctest --test-dir $(BUILD)-test --output-on-failure -j $(JOBS)

# Configured for /usr, where the package puts everything, so that treasure's
# own idea of the installed treasure types is the package's folder. No
# tests are built: the package needs only what building the programs needs.
package:
	@$(INSTALL_DEPS) build
	cmake -S . -B $(BUILD)-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF \
		-DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(BUILD)-package -j $(JOBS)
	rm -f $(BUILD)-package/*.deb
	cd $(BUILD)-package && cpack -G DEB
	tests/install/check_package.sh $(BUILD)-package/*.deb

fuzz:
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(CLANGXX) \
		-DORV_WERROR=$(CLANG_WERROR) -DORV_FUZZ=ON -DORV_TESTS=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzzers
	fuzz/run.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# Timings depend on the machine and its load: a missed target (status 1) is
# reported, not a failure; a crash is.
bench:
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_BENCHMARKS=ON -DORV_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	status=0; $(BUILD)-bench/bench/orv_bench || status=$$?; \
	if [ $$status -gt 1 ]; then exit $$status; fi; \
	if [ $$status -eq 1 ]; then echo "bench: a target was missed on this machine (see above)"; fi

# The browser edition. The release build is what a static host serves.
web:
	$(EMCMAKE) cmake -S . -B $(BUILD)-web -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-web -j $(JOBS)

# On 0.0.0.0 the site is served to every machine that reaches this one, over
# plain http: it works there, but only online (see docs/browser.md).
web-serve: web
	@echo "treasure: http://$(WEB_HOST):$(WEB_PORT)/  trmake: http://$(WEB_HOST):$(WEB_PORT)/trmake.html  ledger: http://$(WEB_HOST):$(WEB_PORT)/ledger.html"
	@if [ "$(WEB_HOST)" = 0.0.0.0 ]; then \
		addr=$$(hostname -I 2>/dev/null | cut -d' ' -f1); \
		echo "from a phone on the same network: http://$${addr:-this-machine}:$(WEB_PORT)/ (plain http: online only)"; \
	fi
	python3 -m http.server --bind $(WEB_HOST) --directory $(BUILD)-web/site $(WEB_PORT)

# The README's pictures, from the real programs: needs tmux, python3 and
# chromium (tools/install-deps test).
screenshots: build web
	python3 tools/screenshots.py $(BUILD)/treasure $(BUILD)-web/site docs/images

# Warnings as errors here too; the terminal programs of the check build are
# the ones the same-rolls and same-campaign tests compare with.
web-check: check
	$(EMCMAKE) cmake -S . -B $(BUILD)-web -DCMAKE_BUILD_TYPE=Release -DORV_WERROR=ON \
		-DORV_NATIVE_TREASURE=$(CURDIR)/$(BUILD)-test/treasure \
		-DORV_NATIVE_TRLEDGER=$(CURDIR)/$(BUILD)-test/trledger
	cmake --build $(BUILD)-web -j $(JOBS)
	ctest --test-dir $(BUILD)-web --output-on-failure -j $(WEB_JOBS)

web-bench: web
	status=0; python3 tests/web/web_bench.py $(BUILD)-web/site || status=$$?; \
	if [ $$status -gt 1 ]; then exit $$status; fi; \
	if [ $$status -eq 1 ]; then echo "web-bench: a target was missed on this machine (see above)"; fi

sanitize:
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
		-DCMAKE_CXX_COMPILER=$(CLANGXX) -DORV_WERROR=$(CLANG_WERROR) -DORV_SANITIZE=ON
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	rm -rf $(SANITIZER_LOGS) && mkdir -p $(SANITIZER_LOGS)
	status=0; \
	$(SANITIZER_ENV) $(UNIT_ASAN) $(SANITIZER_CTEST) -E '^e2e[.]' || status=$$?; \
	$(SANITIZER_ENV) $(E2E_ASAN) $(SANITIZER_CTEST) -R '^e2e[.]' || status=$$?; \
	if [ -n "$$(ls -A $(SANITIZER_LOGS))" ]; then \
		echo "sanitizer reports:" >&2; cat $(SANITIZER_LOGS)/* >&2; status=1; \
	fi; \
	exit $$status

clean:
	rm -rf $(BUILD) $(BUILD)-test $(BUILD)-package $(BUILD)-fuzz $(BUILD)-bench $(BUILD)-sanitize \
		$(BUILD)-web
