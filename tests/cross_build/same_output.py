#!/usr/bin/env python3
"""Runs two builds of tabrosa-format on the same files and compares every output byte for
byte: the Windows build under Wine against the Linux build, say, or a build before a change
against one after it. The files are the fixtures of tests/data and a generated set of random
keyword texts with CR LF, LF, lone CR and mixed line breaks, UTF-8 marks and UTF-16 in both
byte orders; or, with --corpus, the source files of a real tree. Compared are printing,
--check (with its gcc, github and sarif reports too), --diff (a UTF-16 file's as a git binary
patch), --stats, -i and --project, each with the default line breaks, --eol=keep and
--eol=lf, and --help: the standard output, the standard error, the exit status and every
file written.

    same_output.py [--files N] [--seed S] DATA_DIR -- PROGRAM_A... -- PROGRAM_B...
    same_output.py --corpus TREE DATA_DIR -- PROGRAM_A... -- PROGRAM_B...

With --corpus, --project formats the folder of TREE that holds the most .pas files.

A program may be more than one word ("scripts/wine-run build-windows/.../tabrosa-format.exe").
Prints what differs and exits 1 if anything does; prints "N passed, 0 failed" otherwise.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

WORDS = ["begin", "end", "if", "then", "else", "case", "of", "repeat", "until", "while",
         "do", "for", "to", "try", "except", "finally", "with", "record", "class", "object",
         "interface", "implementation", "unit", "uses", "type", "var", "const", "procedure",
         "function", "program", "asm", "initialization", "finalization", "private",
         "public", "published", "property", "x := 1;", "y := x + 2;", "(* c *)", "{ c }",
         "// c", "'str'", "'it''s'", "{", "}", "(*", "*)", ";", "Begin", "END"]
BREAKS = {"lf": "\n", "crlf": "\r\n", "cr": "\r"}


def random_text(rng):
    lines = []
    for _ in range(rng.randint(1, 60)):
        words = [rng.choice(WORDS) for _ in range(rng.randint(0, 5))]
        lines.append(" " * rng.randint(0, 4) + " ".join(words))
    return lines


def encoded(rng, lines, kind):
    """The lines as file bytes of one kind: the line breaks, a mark, an encoding."""
    if kind == "mixed":
        text = "".join(line + rng.choice(list(BREAKS.values())) for line in lines)
    else:
        text = "".join(line + BREAKS[kind.split("-")[0]] for line in lines)
    if rng.random() < 0.3:
        text = text.rstrip("\r\n")  # no break after the last line
    if kind.endswith("-bom"):
        return b"\xef\xbb\xbf" + text.encode("utf-8")
    if kind.endswith("-utf16le"):
        return b"\xff\xfe" + text.encode("utf-16-le")
    if kind.endswith("-utf16be"):
        return b"\xfe\xff" + text.encode("utf-16-be")
    return text.encode("utf-8")


KINDS = ["lf", "crlf", "cr", "mixed", "crlf-bom", "lf-bom", "crlf-utf16le", "lf-utf16be",
         "cr-utf16le"]


SOURCE_EXTENSIONS = (".pas", ".pp", ".inc", ".dpr", ".dpk", ".lpr")


def copy_sources(tree, folder):
    """The files of `tree` that a folder walk takes (no names starting with ".", no links)."""
    for root, dirs, files in os.walk(tree):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".")
                         and not os.path.islink(os.path.join(root, d)))
        for name in files:
            source = os.path.join(root, name)
            if name.startswith(".") or os.path.islink(source):
                continue
            if not name.lower().endswith(SOURCE_EXTENSIONS):
                continue
            target = os.path.join(folder, os.path.relpath(source, tree))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)


def source_names(folder):
    """The source files below `folder`, as paths relative to it, in a stable order."""
    names = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if name.lower().endswith(SOURCE_EXTENSIONS):
                names.append(os.path.relpath(os.path.join(root, name), folder))
    return names


def fullest_pas_folder(folder):
    """The folder below `folder` with the most .pas files, relative to it."""
    counts = {}
    for name in source_names(folder):
        if name.endswith(".pas"):
            parent = os.path.dirname(name) or "."
            counts[parent] = counts.get(parent, 0) + 1
    return max(sorted(counts), key=lambda parent: counts[parent]) if counts else "."


def make_corpus(folder, data_dir, count, seed):
    rng = random.Random(seed)
    for name in sorted(os.listdir(data_dir)):
        if name.endswith(".pas"):
            shutil.copyfile(os.path.join(data_dir, name), os.path.join(folder, name))
    for i in range(count):
        kind = KINDS[i % len(KINDS)]
        with open(os.path.join(folder, f"random_{i:03d}_{kind}.pas"), "wb") as out:
            out.write(encoded(rng, random_text(rng), kind))


def tree(folder):
    content = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                content[os.path.relpath(path, folder).replace(os.sep, "/")] = f.read()
    return content


def run(program, args, folder):
    # A run takes seconds; one that hangs is named by the exception rather than left to the
    # test's own time limit, which says nothing of where it stopped.
    done = subprocess.run(program + args, cwd=folder, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def compare(label, corpus, program_a, program_b, args, writes, holds=None):
    """Runs both programs on a copy of the corpus each; the differences, as lines. `holds`:
    bytes that the first program's standard output must hold, lest the comparison be empty."""
    results = []
    with tempfile.TemporaryDirectory() as work:
        for side, program in (("a", program_a), ("b", program_b)):
            folder = os.path.join(work, side)
            shutil.copytree(corpus, folder)
            names = source_names(folder)
            full = [a if a != "FILES" else None for a in args]
            expanded = []
            for a in full:
                expanded.extend(names if a is None else [a])
            status, out, err = run(program, expanded, folder)
            results.append((status, out, err, tree(folder) if writes else {}))
    differences = []
    if holds is not None and holds not in results[0][1]:
        differences.append(f"{label}: the standard output holds no {holds!r}")
    for what, index in (("exit status", 0), ("standard output", 1), ("standard error", 2),
                        ("files", 3)):
        if results[0][index] != results[1][index]:
            differences.append(f"{label}: the {what} differs")
            if what == "files":
                a, b = results[0][3], results[1][3]
                for name in sorted(set(a) | set(b)):
                    if a.get(name) != b.get(name):
                        differences.append(f"  {name}")
            elif what != "exit status":
                first = next((i for i, (x, y) in enumerate(zip(results[0][index],
                                                                results[1][index])) if x != y),
                             min(len(results[0][index]), len(results[1][index])))
                differences.append(f"  first at byte {first}: {results[0][index][first:first+60]!r}"
                                   f" / {results[1][index][first:first+60]!r}")
            else:
                differences.append(f"  {results[0][0]} / {results[1][0]}")
    return differences


def main():
    argv = sys.argv[1:]
    if argv.count("--") != 2:
        print(__doc__, file=sys.stderr)
        return 2
    first = argv.index("--")
    second = argv.index("--", first + 1)
    parser = argparse.ArgumentParser()
    parser.add_argument("--files", type=int, default=90)
    parser.add_argument("--seed", type=int, default=20261217)
    parser.add_argument("--corpus", help="a source tree to compare on instead")
    parser.add_argument("data_dir")
    options = parser.parse_args(argv[:first])
    # The programs run in copies of the corpus: paths to them are made absolute.
    program_a, program_b = ([os.path.abspath(w) if os.path.exists(w) else w for w in words]
                            for words in (argv[first + 1:second], argv[second + 1:]))

    with tempfile.TemporaryDirectory() as corpus:
        if options.corpus:
            copy_sources(options.corpus, corpus)
        else:
            make_corpus(corpus, options.data_dir, options.files, options.seed)
        return compare_all(corpus, program_a, program_b, generated=not options.corpus)


def compare_all(corpus, program_a, program_b, generated):
    project = "--project=" + fullest_pas_folder(corpus)
    runs = []
    for eol in ([], ["--eol=keep"], ["--eol=lf"]):
        runs += [("print" + "".join(eol), eol + ["FILES"], False),
                 ("-i" + "".join(eol), ["-i"] + eol + ["."], True),
                 ("--project" + "".join(eol), [project] + eol, True)]
    runs += [("--check", ["--check", "."], False), ("--check -z", ["--check", "-z", "."], False),
             ("--check --report=gcc", ["--check", "--report=gcc", "."], False),
             ("--check --report=github", ["--check", "--report=github", "FILES"], False),
             ("--check --report=sarif", ["--check", "--report=sarif", "."], False),
             ("--diff", ["--diff", "."], False), ("--diff --eol=keep", ["--diff", "--eol=keep", "."], False),
             ("--stats", ["--stats", "FILES"], False), ("-j1 --check", ["-j1", "--check", "."], False),
             ("--help", ["--help"], False)]
    # The generated UTF-16 files' diffs are git binary patches: the comparison must have some.
    must_hold = {}
    if generated:
        must_hold = {"--diff": b"\nGIT binary patch\n", "--diff --eol=keep": b"\nGIT binary patch\n"}

    failed = 0
    for label, args, writes in runs:
        differences = compare(label, corpus, program_a, program_b, args, writes,
                              must_hold.get(label))
        failed += bool(differences)
        print(f"{label}: {'differs' if differences else 'same'}", flush=True)
        for line in differences:
            print(line, flush=True)
    print(f"{len(runs) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
