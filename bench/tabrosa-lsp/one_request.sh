#!/usr/bin/env bash
# The time and peak memory of tabrosa-lsp answering one request about a unit: the unit
# opened, the request, shutdown and exit, all sent at once on standard input; the answer
# goes to /dev/null. KIND is range (the one line LINE, counted from 0), ontype (a line break
# typed on LINE), or whole (the whole document). Memory is capped at 16 GiB, so that a
# server that holds a deep nesting's result fails rather than takes the machine.
#   one_request.sh TABROSA_LSP UNIT KIND [LINE]
set -euo pipefail
server=$1
unit=$2
kind=$3
line=${4:-10}
input=$(mktemp)
trap 'rm -f "$input"' EXIT
python3 - "$unit" "$kind" "$line" > "$input" <<'PY'
import json, sys
unit, kind, line = sys.argv[1], sys.argv[2], int(sys.argv[3])
text = open(unit, 'rb').read().decode('utf-8', 'replace')
uri = 'file:///bench/unit.pas'
params = {'textDocument': {'uri': uri}, 'options': {'tabSize': 2, 'insertSpaces': True}}
if kind == 'whole':
    method = 'textDocument/formatting'
elif kind == 'range':
    method = 'textDocument/rangeFormatting'
    params['range'] = {'start': {'line': line, 'character': 0},
                       'end': {'line': line + 1, 'character': 0}}
else:
    method = 'textDocument/onTypeFormatting'
    params.update({'position': {'line': line, 'character': 0}, 'ch': '\n'})
messages = [
    {'id': 0, 'method': 'initialize', 'params': {'capabilities': {}}},
    {'method': 'initialized', 'params': {}},
    {'method': 'textDocument/didOpen', 'params': {'textDocument': {
        'uri': uri, 'languageId': 'pascal', 'version': 1, 'text': text}}},
    {'id': 1, 'method': method, 'params': params},
    {'id': 2, 'method': 'shutdown'},
    {'method': 'exit'},
]
out = sys.stdout.buffer
for message in messages:
    message['jsonrpc'] = '2.0'
    body = json.dumps(message, ensure_ascii=False).encode('utf-8')
    out.write(b'Content-Length: %d\r\n\r\n' % len(body) + body)
PY
( ulimit -v 16777216; /usr/bin/time -f "$kind of $(basename "$unit"): %e s, peak %M KiB, exit %x" \
    "$server" --log=error < "$input" > /dev/null ) 2>&1 | tail -n 3
