#!/usr/bin/env bash
# The peak memory of tabrosa-lsp through many opens and closes of a unit: each close must
# give the document back, so the peak stays near that of one document open.
#   open_close.sh TABROSA_LSP UNIT [CYCLES]
set -euo pipefail
server=$1
unit=$2
cycles=${3:-1000}
python3 - "$unit" "$cycles" <<'PY' | /usr/bin/time -f "$cycles opens and closes of $(basename "$unit"): %e s, peak %M KiB" "$server" --log=error > /dev/null
import json, sys
text = open(sys.argv[1], 'rb').read().decode('utf-8', 'replace')
out = sys.stdout.buffer
def send(message):
    message['jsonrpc'] = '2.0'
    body = json.dumps(message, ensure_ascii=False).encode('utf-8')
    out.write(b'Content-Length: %d\r\n\r\n' % len(body) + body)
send({'id': 0, 'method': 'initialize', 'params': {'capabilities': {}}})
for cycle in range(int(sys.argv[2])):
    uri = 'file:///bench/unit%d.pas' % (cycle % 7)
    send({'method': 'textDocument/didOpen', 'params': {'textDocument': {
        'uri': uri, 'languageId': 'pascal', 'version': 1, 'text': text}}})
    send({'method': 'textDocument/didClose', 'params': {'textDocument': {'uri': uri}}})
send({'id': 1, 'method': 'shutdown'})
send({'method': 'exit'})
PY
