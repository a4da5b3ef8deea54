"""Compiles each of the tree's own files alone, for scripts/check-compile-alone.sh.

compile-alone.py <compile_commands.json> <NUL-separated header list> <jobs> <pattern> [folder...]

The compile database is that of a build configured as the checked build is: files in
batches (one translation unit including several files) and precompiled headers, and
the folders given, which the checked build leaves out (the benchmarks).
A file the checked build compiles with nothing before it (the first of its batch, or a
file on its own, in a target without a precompiled header) is compiled alone there
already. Every other .cpp file of the tree is checked here once, with the flags of one
batch that holds it, without the precompiled header. A header that some .cpp file
includes first has then been compiled alone too; each other header is checked in a
translation unit of its own that includes only it, with the flags of the .cpp file
nearest to it in the tree.
A file fails on any error or warning; the messages are printed under its name.
"""

import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Flags that name an output or a dependency file, with the argument each takes.
OUTPUT_FLAGS_WITH_ARGUMENT = {"-o", "-MF", "-MT", "-MQ"}
OUTPUT_FLAGS = {"-c", "-MD", "-MMD", "-Winvalid-pch"}
# clang's precompiled header: `-Xclang -include-pch -Xclang <pch>` and
# `-Xclang -include -Xclang <header>`.
PCH_FLAGS = {"-include-pch", "-include"}
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]', re.MULTILINE)


def without_outputs_and_pch(arguments, source):
    """The compile command without its outputs, its source and its precompiled header,
    checking syntax and meaning only; and whether it had a precompiled header."""
    kept = []
    had_pch = False
    index = 0
    while index < len(arguments):
        argument = arguments[index]
        if argument in OUTPUT_FLAGS_WITH_ARGUMENT:
            index += 2
            continue
        if argument == "-Xclang" and index + 3 < len(arguments) and arguments[index + 1] in PCH_FLAGS:
            had_pch = True
            index += 4
            continue
        if argument not in OUTPUT_FLAGS and argument != source:
            kept.append(argument)
        index += 1
    return kept + ["-fsyntax-only", "-Werror"], had_pch


def batch_files(unit):
    """The files a batch's translation unit includes, in order."""
    with open(unit, encoding="utf-8") as text:
        return [os.path.realpath(name) for name in re.findall(r'^#include "([^"]+)"', text.read(), re.MULTILINE)]


def own_sources(database, root, build, left_out):
    """(file, directory, flags, compiled alone already) for each .cpp file of the tree,
    once for each set of flags it is compiled with. The checked build compiles no file
    under the folders `left_out`."""
    seen = set()
    sources = []
    for entry in database:
        unit = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        flags, had_pch = without_outputs_and_pch(arguments, entry["file"])
        if unit.startswith(build + os.sep):
            files = batch_files(unit) if os.sep + "Unity" + os.sep in unit else []
        else:
            files = [unit]
        for position, path in enumerate(files):
            if not path.startswith(root + os.sep) or path.startswith(build + os.sep):
                continue  # an outside or a generated file
            if (path, tuple(flags)) in seen:
                continue
            seen.add((path, tuple(flags)))
            checked = not any(path.startswith(folder + os.sep) for folder in left_out)
            sources.append((path, entry["directory"], flags, checked and position == 0 and not had_pch))
    return sources


def common_depth(first, second):
    depth = 0
    for a, b in zip(first.split(os.sep)[:-1], second.split(os.sep)[:-1]):
        if a != b:
            break
        depth += 1
    return depth


def includes_of(path):
    """The names a file includes, as written between its quotes or angle brackets."""
    with open(path, encoding="utf-8", errors="replace") as text:
        return INCLUDE.findall(text.read())


def first_include(path, names, flags):
    """The file a source includes first, found as the compiler finds it (the source's
    own folder, then each -I folder), or None."""
    if not names:
        return None
    folders = [os.path.dirname(path)]
    folders += [flag[2:] for flag in flags if flag.startswith("-I") and len(flag) > 2]
    for folder in folders:
        candidate = os.path.realpath(os.path.join(folder, names[0]))
        if os.path.isfile(candidate):
            return candidate
    return None


def nearest_source(header, sources, included):
    """The .cpp file sharing the longest folder path with the header, among those that
    include it by a name it ends with (their include folders find its own includes),
    else among all."""
    includers = [s for s in sources if any(header.endswith(os.sep + name) for name in included[s[0]])]
    candidates = includers or sources
    best = max(common_depth(header, s[0]) for s in candidates)
    return min((s for s in candidates if common_depth(header, s[0]) == best), key=lambda s: s[0])


def check(job):
    """Compiles one job; its status, messages and the processor time it took."""
    what, directory, flags, stdin = job
    process = subprocess.Popen(flags, cwd=directory, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    if stdin:
        process.stdin.write(stdin)
    process.stdin.close()
    messages = process.stderr.read()
    process.stderr.close()
    # Reaped here rather than by Popen, for the processor time the compiler took.
    _, status, usage = os.wait4(process.pid, 0)
    return what, os.waitstatus_to_exitcode(status), messages, usage.ru_utime + usage.ru_stime


def main():
    database_path, headers_path, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    pattern = re.compile(sys.argv[4] if len(sys.argv) > 4 else "")
    root = os.path.realpath(os.getcwd())
    left_out = [os.path.join(root, folder) for folder in sys.argv[5:]]
    build = os.path.realpath(os.path.dirname(database_path))
    with open(database_path, encoding="utf-8") as text:
        database = json.load(text)
    sources = [s for s in own_sources(database, root, build, left_out) if s[0].endswith(".cpp")]
    included = {path: includes_of(path) for path, _, _, _ in sources}
    # Once for each file: a file two targets compile with different flags is checked
    # with the first, and not at all when the checked build compiles it alone in either.
    compiled_alone = {path for path, _, _, alone in sources if alone}
    queued = set(compiled_alone)
    work = []
    for path, directory, flags, _ in sources:
        if path not in queued:
            work.append((path, directory, flags + [path], None))
            queued.add(path)
    # A header that some source includes first has compiled alone with that source.
    shown_alone = {first_include(path, included[path], flags) for path, _, flags, _ in sources}
    with open(headers_path, encoding="utf-8") as text:
        headers = [os.path.join(root, name) for name in text.read().split("\0") if name]
    headers = [header for header in headers if os.path.realpath(header) not in shown_alone]
    for header in headers:
        _, directory, flags, _ = nearest_source(header, sources, included)
        # The header is the translation unit's only content; as its main file, a
        # `#pragma once` would be warned of.
        work.append((header, directory, flags + ["-x", "c++", "-"], f'#include "{header}"\n'))
    work = [job for job in work if pattern.search(os.path.relpath(job[0], root))]
    failed = []
    seconds = 0.0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for what, status, messages, taken in pool.map(check, work):
            seconds += taken
            if status != 0:
                failed.append((what, messages))
    for what, messages in failed:
        print(f"compile-alone: {os.path.relpath(what, root)} does not compile alone:")
        print("\n".join(messages.splitlines()[:40]))
    already = len(compiled_alone)
    print(f"compile-alone: {len(work)} files checked alone ({already} more sources are compiled alone by "
          f"the checked build, first in their batch), {len(failed)} failed; "
          f"{seconds:.0f} s of processor time")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
