#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the tree is as its documentation says, before anything is built:

- every file or folder that README.md, docs/*.md or a chief header's top comment names
  exists: names in backticks, code blocks and links that look like repository paths (they
  contain a "/" or end in a source or document extension), resolved against the repository
  root or against the folder of the file that names them;
- each chief header's top comment names every part (every .h and .cpp base name) of its
  folder, and every part its list names is there;
- README.md names every folder of the top level and of toolkit/;
- the table of test executables in docs/testing.md lists each executable that
  tests/CMakeLists.txt or tests/*/CMakeLists.txt defines, in the folder that defines it, and
  no other;
- every source file git tracks (C++, CMake, shell, Python) carries the line
  "SPDX-License-Identifier: GPL-3.0-or-later" in its first lines.

Usage: scripts/check_tree.py [ROOT]   (default: the repository this script is in)
Prints each problem as "path: what is wrong" and exits 1 if there is any. Standard library
only: it runs before anything is built.
"""

import fnmatch
import os
import re
import subprocess
import sys
from pathlib import Path

# The chief header of each folder that has one: its top comment tells what the folder holds
# and names every part of it. A folder that gains a chief header gets a line here.
CHIEF_HEADERS = (
    "core/bell_animation.h",
    "toolkit/application/tapplication.h",
    "toolkit/chart/tchart.h",
    "toolkit/chartmodel/tchart_model.h",
    "toolkit/chartrender/chart_renderer.h",
    "toolkit/spinedit/tspinedit.h",
    "toolkit/tactile/tactile_page.h",
    "toolkit/threads/worker_threads.h",
    "window/tform1.h",
)

# The files that make up the parts of a chief header's folder.
PART_SUFFIXES = (".h", ".cpp")

# Folders whose every subfolder README.md names ("" is the top level).
INDEXED_FOLDERS = ("", "toolkit")

# A name with one of these extensions is taken for a path even without a "/".
PATH_EXTENSIONS = {"h", "cpp", "md", "sh", "py", "ui", "json", "cmake", "txt", "in", "desktop"}

# What a path of this repository never holds: a URL, a C++ scope, placeholders, shell syntax,
# variables, options, absolute or home paths. Words with these are commands or examples.
NOT_A_PATH = re.compile(r"://|::|\.\.\.|[<>$=|&;'\"\\(){}@%…,]|^[-~/]")

# A line of a chief header's list of parts: "//   name, name   what they are".
PART_LINE = re.compile(r"^//\s{2,4}([a-z][\w.]*(?:,\s*[a-z][\w.]*)*)\s{2,}\S")

# The document with the table of test executables, the table's header row, and what defines a
# test executable in the tests' CMake lists: add_executable, or a function of theirs that calls
# it (gaussbell_widget_test), with the executable's name as the first argument.
TEST_TABLE_DOCUMENT = "docs/testing.md"
TEST_TABLE_HEADER = re.compile(r"^\|\s*executable\s*\|")
CMAKE_FUNCTION = re.compile(r"\bfunction\(\s*(\w+)(.*?)\bendfunction\b", re.S | re.I)
CMAKE_COMMENT = re.compile(r"#.*$", re.M)

SPDX_LINE = re.compile(r"^(//|#)\s*SPDX-License-Identifier: GPL-3\.0-or-later\s*$")
SPDX_WITHIN = 3  # lines from the top: the licence line comes first, or after a shebang
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c", ".cmake", ".sh", ".py"}


class Tree:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.tracked = self.tracked_files()

    def problem(self, path, text):
        self.problems.append(f"{path}: {text}")

    def tracked_files(self):
        """The files git tracks, relative to the root; without git, those on disk."""
        try:
            listed = subprocess.run(["git", "ls-files", "-z"], cwd=self.root, check=True,
                                    capture_output=True).stdout.decode()
            return sorted(name for name in listed.split("\0") if name)
        except (OSError, subprocess.CalledProcessError):
            return sorted(str(p.relative_to(self.root)) for p in self.root.rglob("*")
                          if p.is_file() and not self.ignored(str(p.relative_to(self.root))))

    def ignored(self, relative):
        """Whether git ignores relative (build output, say): a fresh clone does not have it."""
        try:
            result = subprocess.run(["git", "check-ignore", "-q", relative], cwd=self.root,
                                    capture_output=True)
            if result.returncode in (0, 1):
                return result.returncode == 0
        except OSError:
            pass
        # No git: the patterns of the top .gitignore, taken as plain names.
        parts = Path(relative).parts
        if not parts or parts[0] == ".git":
            return True
        for pattern in self.ignore_patterns():
            if any(fnmatch.fnmatch(part, pattern) for part in parts):
                return True
        return False

    def ignore_patterns(self):
        path = self.root / ".gitignore"
        lines = path.read_text(encoding="utf-8").splitlines() if path.is_file() else []
        return [line.strip().strip("/") for line in lines
                if line.strip() and not line.startswith("#")]

    # ---- names in documents and comments

    def looks_like_path(self, word, base):
        if not word or NOT_A_PATH.search(word):
            return False
        last = word.rstrip("/").rsplit("/", 1)[-1]
        extension = last.rsplit(".", 1)[1] if "." in last[1:] else ""
        if extension in PATH_EXTENSIONS:
            return True
        if "/" not in word:
            return False
        # "BM_Frame/100" names a benchmark, "toolkit/chart" a folder: a folder path ends in
        # "/" or starts where the tree has a folder.
        first = word.split("/", 1)[0]
        return word.endswith("/") or any((d / first).exists() for d in (self.root, base))

    def exists(self, word, base):
        for folder in (self.root, base):
            if "*" in word or "?" in word:
                if any(folder.glob(word)):
                    return True
                continue
            target = folder / word
            if target.is_dir() or (target.is_file() and not word.endswith("/")):
                return True
        return False

    def check_name(self, source, line, word, base, always_path=False):
        if not always_path and not self.looks_like_path(word, base):
            return
        if self.exists(word, base):
            return
        for folder in (self.root, base):
            relative = os.path.relpath(os.path.normpath(folder / word), self.root)
            # git takes a name ending in "/" for a folder, which a folder pattern needs.
            relative += "/" if word.endswith("/") else ""
            if not relative.startswith("..") and self.ignored(relative):
                return
        where = "the repository root"
        if base != self.root:
            where += f" or {base.relative_to(self.root)}/"
        self.problem(source, f"line {line} names {word}, which is not in {where}")

    def check_document(self, relative):
        path = self.root / relative
        fenced = False
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if line.lstrip().startswith("```"):
                fenced = not fenced
                continue
            if fenced:
                for word in line.split():
                    self.check_name(relative, number, word, path.parent)
                continue
            for match in re.finditer(r"(`+)(.+?)\1", line):
                for word in match.group(2).split():
                    self.check_name(relative, number, word, path.parent)
            prose = re.sub(r"(`+)(.+?)\1", "", line)
            for match in re.finditer(r"\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)", prose):
                target = match.group(1).split("#", 1)[0]
                if target and not re.match(r"^[a-z][a-z0-9+.-]*:", target):
                    self.check_name(relative, number, target, path.parent, always_path=True)

    # ---- chief headers

    def check_chief_header(self, relative):
        path = self.root / relative
        if not path.is_file():
            self.problem(relative, "is a chief header in scripts/check_tree.py but does not exist")
            return
        folder = path.parent
        shown = f"{folder.relative_to(self.root)}/"
        comment = []
        for line in path.read_text(encoding="utf-8").splitlines():
            if not line.startswith("//"):
                break
            comment.append(line)
        for number, line in enumerate(comment, 1):
            for word in line[2:].split():
                self.check_name(relative, number, word.strip("()[],.;:"), folder)
            if listed := PART_LINE.match(line):
                for name in re.split(r",\s*", listed.group(1)):
                    if "." not in name and not any(folder.glob(f"{name}.*")):
                        self.problem(relative, f"line {number} lists the part {name}, but "
                                               f"{shown} has no file of that name")
        text = "\n".join(comment)
        parts = sorted({p.stem for p in folder.iterdir()
                        if p.is_file() and p.suffix in PART_SUFFIXES})
        for part in parts:
            if not re.search(rf"(?<!\w){re.escape(part)}(?!\w)", text):
                self.problem(relative, f"the top comment does not name {part}, a part of {shown}")

    # ---- the folder index and the licence lines

    def check_folder_index(self):
        readme = (self.root / "README.md").read_text(encoding="utf-8")
        folders = set()
        for name in self.tracked:
            parts = Path(name).parts
            for indexed in INDEXED_FOLDERS:
                prefix = Path(indexed).parts if indexed else ()
                if len(parts) > len(prefix) + 1 and parts[:len(prefix)] == prefix:
                    folders.add("/".join(parts[:len(prefix) + 1]))
        for folder in sorted(folders):
            if not re.search(rf"(?<![\w./-]){re.escape(folder)}/", readme):
                self.problem("README.md", f"\"What is where\" does not name {folder}/")

    # ---- the table of test executables

    def test_lists(self):
        tests = self.root / "tests"
        lists = [tests / "CMakeLists.txt"] + sorted(tests.glob("*/CMakeLists.txt"))
        return {path: CMAKE_COMMENT.sub("", path.read_text(encoding="utf-8"))
                for path in lists if path.is_file()}

    def defined_test_executables(self):
        """Each executable the tests' CMake lists define, with the folder whose list does."""
        lists = self.test_lists()
        makers = {"add_executable"}
        for text in lists.values():
            for function in CMAKE_FUNCTION.finditer(text):
                if re.search(r"\badd_executable\s*\(", function.group(2), re.I):
                    makers.add(function.group(1).lower())
        call = re.compile(rf"\b({'|'.join(sorted(makers))})\s*\(\s*([\w.+-]+)", re.I)
        defined = {}
        for path, text in lists.items():
            bodies = [m.span() for m in CMAKE_FUNCTION.finditer(text)]
            for match in call.finditer(text):
                if any(start <= match.start() < end for start, end in bodies):
                    continue
                folder = f"{path.parent.relative_to(self.root)}/"
                defined.setdefault(match.group(2), folder)
        return defined

    def listed_test_executables(self):
        """The table's rows: name, folder and line, or None where the table is missing."""
        lines = (self.root / TEST_TABLE_DOCUMENT).read_text(encoding="utf-8").splitlines()
        start = next((n for n, line in enumerate(lines) if TEST_TABLE_HEADER.match(line)), None)
        if start is None:
            return None
        rows = []
        # The header, then the separator row, then a row per executable up to the first line
        # that is not part of the table.
        for number in range(start + 2, len(lines)):
            if not lines[number].startswith("|"):
                break
            cells = [cell.strip().strip("`") for cell in lines[number].strip("|").split("|")]
            rows.append((cells[0], cells[1] if len(cells) > 1 else "", number + 1))
        return rows

    def check_test_table(self):
        defined = self.defined_test_executables()
        rows = self.listed_test_executables()
        if rows is None:
            self.problem(TEST_TABLE_DOCUMENT, "has no table of test executables (a header "
                                              "row that begins \"| executable |\")")
            return 0
        seen = set()
        for name, folder, line in rows:
            if name in seen:
                self.problem(TEST_TABLE_DOCUMENT, f"line {line} lists the test executable "
                                                  f"{name} a second time")
            seen.add(name)
            if name not in defined:
                self.problem(TEST_TABLE_DOCUMENT, f"line {line} lists the test executable "
                                                  f"{name}, which no tests/*/CMakeLists.txt "
                                                  "defines")
            elif folder != defined[name]:
                self.problem(TEST_TABLE_DOCUMENT, f"line {line} puts the test executable "
                                                  f"{name} in {folder}, but "
                                                  f"{defined[name]}CMakeLists.txt defines it")
        for name, folder in sorted(defined.items()):
            if name not in seen:
                self.problem(TEST_TABLE_DOCUMENT, f"the table of test executables does not "
                                                  f"list {name}, which {folder}CMakeLists.txt "
                                                  "defines")
        return len(defined)

    def is_source(self, path):
        if path.suffix in SOURCE_SUFFIXES or path.name == "CMakeLists.txt":
            return True
        if path.suffix == "":
            with path.open("rb") as stream:
                return stream.read(2) == b"#!"
        return False

    def check_licence_lines(self):
        count = 0
        for relative in self.tracked:
            path = self.root / relative
            if not path.is_file() or not self.is_source(path):
                continue
            count += 1
            with path.open(encoding="utf-8", errors="replace") as stream:
                head = [stream.readline().rstrip("\n") for _ in range(SPDX_WITHIN)]
            if not any(SPDX_LINE.match(line) for line in head):
                self.problem(relative, "has no \"SPDX-License-Identifier: GPL-3.0-or-later\" "
                                       f"line in its first {SPDX_WITHIN} lines")
        return count

    def run(self):
        documents = ["README.md"] + sorted(
            str(p.relative_to(self.root)) for p in (self.root / "docs").glob("*.md"))
        for document in documents:
            self.check_document(document)
        for header in CHIEF_HEADERS:
            self.check_chief_header(header)
        self.check_folder_index()
        executables = self.check_test_table()
        sources = self.check_licence_lines()
        return documents, executables, sources


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    tree = Tree(root.resolve())
    documents, executables, sources = tree.run()
    for problem in tree.problems:
        print(problem)
    if tree.problems:
        print(f"check_tree: {len(tree.problems)} problems", file=sys.stderr)
        return 1
    print(f"check_tree: {len(documents)} documents, {len(CHIEF_HEADERS)} chief headers, "
          f"{executables} test executables and {sources} source files in order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
