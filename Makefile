# Two commands: `make play` builds the game and starts it; `make test` builds
# the game and its tests and runs every test. `make bench` times the solver.
BUILD_DIR := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test bench build clean

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The game looks for its puzzle files in the folder it runs in.
play:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS) --target sudoku
	cd data && ../$(BUILD_DIR)/sudoku

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The solver against the plain search it replaces; not part of the tests.
bench:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS) --target solver_bench
	$(BUILD_DIR)/solver_bench

clean:
	rm -rf $(BUILD_DIR)
