#!/usr/bin/env python3
"""Checks the Helix set-up (editors/helix/languages.toml): valid TOML that registers
tabrosa-lsp as a language server and gives it to the language "pascal".

Usage: languages_check.py LANGUAGES_TOML. Exits 1, naming the fault, when one is found.
"""
import sys
import tomllib


def main():
    with open(sys.argv[1], "rb") as source:
        config = tomllib.load(source)
    faults = []
    server = config.get("language-server", {}).get("tabrosa-lsp", {})
    if server.get("command") != "tabrosa-lsp":
        faults.append("language-server.tabrosa-lsp.command is not tabrosa-lsp")
    pascal = [entry for entry in config.get("language", []) if entry.get("name") == "pascal"]
    if len(pascal) != 1:
        faults.append("there is not exactly one [[language]] named pascal")
    elif "tabrosa-lsp" not in pascal[0].get("language-servers", []):
        faults.append("pascal's language-servers do not name tabrosa-lsp")
    for fault in faults:
        print(fault)
    if not faults:
        print("the Helix set-up holds")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
