#!/usr/bin/env python3
"""Long runs of the save loader's mutation test: many seeds, many mutated saves each.

Each run starts the test program's mutation cases with its own seed; a failing run prints the seed and
the mutation number, which replay exactly:

    tools/fuzz_saves.py [--build build/asan] [--runs 20] [--mutations 20000] [--boots 0] [--seed 1000]
    JUNKYARD_SAVE_MUTATION_SEED=1007 JUNKYARD_SAVE_MUTATIONS=20000 build/asan/tests/game/save/test_save \\
        --gtest_filter='SaveMutationTest.*'

The sanitizer build finds more (use-after-free, overflow) at about a tenth of the speed.
"""

import argparse
import os
import pathlib
import subprocess
import sys
import time


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=pathlib.Path, default=root / "build/asan",
                        help="build folder holding tests/game/save/test_save")
    parser.add_argument("--runs", type=int, default=20, help="seeds to try, one after another")
    parser.add_argument("--mutations", type=int, default=20000, help="mutated saves per seed")
    parser.add_argument("--boots", type=int, default=0, help="mutated saves per seed that boot the whole game")
    parser.add_argument("--seed", type=int, default=1000, help="first seed")
    args = parser.parse_args()

    program = args.build / "tests/game/save/test_save"
    if not program.exists():
        print(f"no test program at {program}; build the test_save target first", file=sys.stderr)
        return 2
    failed = []
    for seed in range(args.seed, args.seed + args.runs):
        env = dict(os.environ,
                   JUNKYARD_SOURCE_DIR=str(root),
                   JUNKYARD_SAVE_MUTATIONS=str(args.mutations),
                   JUNKYARD_SAVE_MUTATION_SEED=str(seed),
                   JUNKYARD_SAVE_BOOTS=str(args.boots))
        cases = "SaveMutationTest.*" if args.boots > 0 else "SaveMutationTest.MutatedSaves*"
        started = time.monotonic()
        result = subprocess.run([str(program), f"--gtest_filter={cases}"], cwd=root, env=env,
                                capture_output=True, text=True)
        took = time.monotonic() - started
        status = "ok" if result.returncode == 0 else f"FAILED ({result.returncode})"
        print(f"seed {seed}: {args.mutations} mutations, {took:.1f} s, {status}", flush=True)
        if result.returncode != 0:
            failed.append(seed)
            sys.stdout.write(result.stdout[-4000:])
            sys.stderr.write(result.stderr[-4000:])
    if failed:
        print("failing seeds: " + ", ".join(map(str, failed)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
