"""Compiles each of the tree's own files alone, for scripts/check-compile-alone.sh.

compile-alone.py <compile_commands.json> <NUL-separated header list> <jobs>

Each .cpp file of the tree is checked with its own compile command. A header that some
.cpp file includes first has then been compiled alone; each other header is checked in
a translation unit of its own that includes only it, with the compile command of the
.cpp file nearest to it in the tree. A file fails on any error or warning; the
messages are printed under its name.
"""

import json
import re
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Flags that name an output or a dependency file, with the argument each takes.
OUTPUT_FLAGS_WITH_ARGUMENT = {"-o", "-MF", "-MT", "-MQ"}
OUTPUT_FLAGS = {"-c", "-MD", "-MMD"}


def syntax_only(arguments, source):
    """The compile command without its outputs and source, checking syntax and meaning only."""
    kept = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in OUTPUT_FLAGS_WITH_ARGUMENT:
            skip = True
            continue
        if argument in OUTPUT_FLAGS or argument == source:
            continue
        kept.append(argument)
    return kept + ["-fsyntax-only", "-Werror"]


def own_sources(database, root, build):
    """(file, directory, arguments) of each compile command for a file of the tree, once each."""
    seen = set()
    sources = []
    for entry in database:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not path.startswith(root + os.sep) or path.startswith(build + os.sep):
            continue
        arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        flags = syntax_only(arguments, entry["file"])
        key = (path, tuple(flags))
        if key in seen:
            continue
        seen.add(key)
        sources.append((path, entry["directory"], flags))
    return sources


def common_depth(first, second):
    depth = 0
    for a, b in zip(first.split(os.sep)[:-1], second.split(os.sep)[:-1]):
        if a != b:
            break
        depth += 1
    return depth


def first_include(path, flags):
    """The file a source includes first, found as the compiler finds it (the source's
    own folder, then each -I folder), or None."""
    with open(path, encoding="utf-8", errors="replace") as text:
        match = re.search(r'^\s*#\s*include\s*["<]([^">]+)[">]', text.read(), re.MULTILINE)
    if not match:
        return None
    folders = [os.path.dirname(path)]
    folders += [flag[2:] for flag in flags if flag.startswith("-I") and len(flag) > 2]
    for folder in folders:
        candidate = os.path.realpath(os.path.join(folder, match.group(1)))
        if os.path.isfile(candidate):
            return candidate
    return None


def includes_of(path):
    """The names a file includes, as written between its quotes or angle brackets."""
    with open(path, encoding="utf-8", errors="replace") as text:
        return set(re.findall(r'^\s*#\s*include\s*["<]([^">]+)[">]', text.read(), re.MULTILINE))


def nearest_source(header, sources, included):
    """The .cpp file sharing the longest folder path with the header, among those that
    include it by a name it ends with (their include folders find its own includes),
    else among all."""
    includers = [s for s in sources if any(header.endswith(os.sep + name) for name in included[s[0]])]
    candidates = includers or sources
    best = max(common_depth(header, path) for path, _, _ in candidates)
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
    process.returncode = os.waitstatus_to_exitcode(status)
    return what, process.returncode, messages, usage.ru_utime + usage.ru_stime


def main():
    database_path, headers_path, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    root = os.path.realpath(os.getcwd())
    build = os.path.realpath(os.path.dirname(database_path))
    with open(database_path, encoding="utf-8") as text:
        database = json.load(text)
    sources = own_sources(database, root, build)
    work = [(path, directory, flags + [path], None) for path, directory, flags in sources]
    with open(headers_path, encoding="utf-8") as text:
        headers = [os.path.join(root, name) for name in text.read().split("\0") if name]
    cpp_sources = [s for s in sources if s[0].endswith(".cpp")]
    included = {path: includes_of(path) for path, _, _ in cpp_sources}
    # A header that some source includes first has compiled alone with that source.
    shown_alone = {first_include(path, flags) for path, _, flags in cpp_sources}
    headers = [header for header in headers if os.path.realpath(header) not in shown_alone]
    for header in headers:
        _, directory, flags = nearest_source(header, cpp_sources, included)
        # The header is the translation unit's only content; as its main file, a
        # `#pragma once` would be warned of.
        work.append((header, directory, flags + ["-x", "c++", "-"], f'#include "{header}"\n'))
    failed = []
    seconds = {"sources": 0.0, "headers": 0.0}
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for what, status, messages, taken in pool.map(check, work):
            seconds["sources" if what.endswith((".cpp", ".c")) else "headers"] += taken
            if status != 0:
                failed.append((what, messages))
    for what, messages in failed:
        print(f"compile-alone: {os.path.relpath(what, root)} does not compile alone:")
        print("\n".join(messages.splitlines()[:40]))
    print(f"compile-alone: {len(sources)} compile commands and {len(headers)} headers not included first checked, "
          f"{len(failed)} failed; processor time {seconds['sources']:.0f} s for the sources, "
          f"{seconds['headers']:.0f} s for the headers")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
