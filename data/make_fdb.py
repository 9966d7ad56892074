#!/usr/bin/env python3
"""Writes kelvoran.fdb from people.tsv, both beside this script.

people.tsv is UTF-8, one person a line, seven tab-separated columns:
surname, first name, birth date, death date, origin, known for, and the
continent (kept to count the table's spread; not written).
Lines starting with "#" are comments.

kelvoran.fdb holds one person fact a line in code page 437, lines ending
in CR LF:  person("Surname","First names","birth","death","origin","job")
Inside a string a double quote is written \\" and a backslash \\\\.
"""

import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "people.tsv"
TARGET = HERE / "kelvoran.fdb"
COLUMNS = 7


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def fact_line(fields, where):
    for text in fields:
        if any(ord(c) < 32 for c in text):
            sys.exit(f"{where}: control character in {text!r}")
        try:
            text.encode("cp437")
        except UnicodeEncodeError as error:
            sys.exit(f"{where}: not in code page 437: {text!r} ({error.reason})")
    return "person(" + ",".join(quoted(text) for text in fields) + ")"


def main():
    lines = []
    seen = {}
    with SOURCE.open(encoding="utf-8", newline="") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            where = f"{SOURCE.name}:{number}"
            fields = line.split("\t")
            if len(fields) != COLUMNS:
                sys.exit(f"{where}: {len(fields)} columns, expected {COLUMNS}")
            surname = fields[0]
            if not surname:
                sys.exit(f"{where}: empty surname")
            # Only the first record with a surname can ever be found.
            if surname in seen:
                sys.exit(f"{where}: surname {surname!r} already on line {seen[surname]}")
            seen[surname] = number
            lines.append(fact_line(fields[:6], where))
    TARGET.write_bytes("".join(line + "\r\n" for line in lines).encode("cp437"))
    print(f"{TARGET.name}: {len(lines)} records")


if __name__ == "__main__":
    main()
