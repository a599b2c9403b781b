#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Every source file of the project says its licence in an SPDX line among its first lines:
# the C++ sources, the CMake files and the scripts. Run from anywhere; exits 1 and names
# the files that lack it.
import os
import subprocess
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)
files = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True,
                       check=True).stdout.split()
missing = []
for name in files:
    base = os.path.basename(name)
    code = name.endswith((".cpp", ".h", ".h.in", ".cmake", ".sh", ".py")) or \
        base == "CMakeLists.txt" or name == ".ci/run"
    if not code or name.startswith("fuzz/corpus"):
        continue
    with open(os.path.join(root, name), encoding="utf-8") as source:
        head = [source.readline() for _ in range(3)]
    if not any("SPDX-License-Identifier: MIT" in line for line in head):
        missing.append(name)
if missing:
    print("These files have no SPDX-License-Identifier line at the top:")
    print("\n".join("  " + name for name in missing))
    sys.exit(1)
