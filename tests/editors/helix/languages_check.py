#!/usr/bin/env python3
"""Checks the Helix set-up (editors/helix/languages.toml), which Helix merges into its own
configuration: valid TOML that registers tabrosa-lsp as a language server and gives it to
the language "pascal" for formatting only, beside Helix's own Pascal server (pasls), which
keeps everything else; every Pascal extension; the buffer's indentation one space per level;
and no formatting on save unless the user turns it on.

Usage: languages_check.py LANGUAGES_TOML. Exits 1, naming each fault, when one is found.
"""
import sys
import tomllib

PASCAL_EXTENSIONS = {"pas", "pp", "inc", "lpr", "dpr", "dpk"}


def server_name(entry):
    return entry if isinstance(entry, str) else entry.get("name")


def servers_faults(servers):
    """What is wrong with pascal's language-servers: tabrosa-lsp first (the first server
    that offers a feature gets it) and for formatting only, pasls with everything else."""
    names = [server_name(entry) for entry in servers]
    faults = []
    if not names or names[0] != "tabrosa-lsp":
        faults.append("tabrosa-lsp is not the first of pascal's language-servers")
    elif not isinstance(servers[0], dict) or servers[0].get("only-features") != ["format"]:
        faults.append("tabrosa-lsp is not limited to only-features = [\"format\"]")
    if "pasls" not in names:
        faults.append("pasls, Helix's own Pascal server, is not among pascal's language-servers")
    else:
        pasls = servers[names.index("pasls")]
        if isinstance(pasls, dict) and (pasls.get("only-features") or pasls.get("except-features")):
            faults.append("pasls does not keep all its features")
    return faults


def main():
    with open(sys.argv[1], "rb") as source:
        config = tomllib.load(source)
    faults = []
    server = config.get("language-server", {}).get("tabrosa-lsp", {})
    if server.get("command") != "tabrosa-lsp":
        faults.append("language-server.tabrosa-lsp.command is not tabrosa-lsp")
    if set(config.get("language-server", {})) - {"tabrosa-lsp"}:
        faults.append("another language server is redefined")
    pascal = [entry for entry in config.get("language", []) if entry.get("name") == "pascal"]
    if len(pascal) != 1:
        faults.append("there is not exactly one [[language]] named pascal")
    else:
        pascal = pascal[0]
        faults += servers_faults(pascal.get("language-servers", []))
        missing = PASCAL_EXTENSIONS - set(pascal.get("file-types", []))
        if missing:
            faults.append("pascal's file-types lack " + ", ".join(sorted(missing)))
        if pascal.get("indent", {}).get("unit") != " ":
            faults.append("pascal's indent unit is not one space")
        if pascal.get("auto-format", False) is not False:
            faults.append("pascal formats on save by default")
    for fault in faults:
        print(fault)
    if not faults:
        print("the Helix set-up holds")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
