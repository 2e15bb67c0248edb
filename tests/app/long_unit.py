#!/usr/bin/python3
"""Writes to standard output a unit of LINES lines (none indented): procedures with loops,
conditions, try blocks and comments, as the desktop benchmark formats.
Usage: long_unit.py LINES"""
import sys

PROCEDURE = [
    "procedure P%d(const S: string);", "var", "i, j: Integer;", "L: TStringList;", "begin",
    "L := TStringList.Create;", "try", "for i := 0 to 10 do", "begin", "if i mod 2 = 0 then",
    "L.Add(IntToStr(i))", "else", "L.Add('odd begin'); // a begin in a comment", "end;",
    "case j of", "0: L.Clear;", "end;", "while j < 3 do", "Inc(j);", "{ a comment",
    "  over two lines }", "finally", "L.Free;", "end;", "end;",
]

count = int(sys.argv[1])
lines = ["unit Big;", "interface", "implementation"]
n = 0
while len(lines) < count - 1:
    for line in PROCEDURE:
        if len(lines) == count - 1:
            break
        lines.append(line % n if "%d" in line else line)
    n += 1
lines.append("end.")
sys.stdout.write("\n".join(lines) + "\n")
