-- Times headless Neovim formatting a whole unit through tabrosa-lsp with the shipped set-up:
-- the edits applied, then the server caught up with the changes Neovim sends for them (the
-- next request answered). Run by editor_format.sh.
--
-- Environment: TABROSA_LSP, TABROSA_EDITORS, TABROSA_BENCH_UNIT, TABROSA_BENCH_OUT.
local server = assert(os.getenv('TABROSA_LSP'))
local editors = assert(os.getenv('TABROSA_EDITORS'))
local unit = assert(os.getenv('TABROSA_BENCH_UNIT'))
local out = assert(io.open(assert(os.getenv('TABROSA_BENCH_OUT')), 'w'))

vim.opt.runtimepath:prepend(editors .. '/nvim')
require('tabrosa').setup({ cmd = { server, '--log=error' }, timeout_ms = 600000 })
vim.cmd('edit ' .. vim.fn.fnameescape(unit))

local client = nil
vim.wait(10000, function()
  for _, c in pairs(vim.lsp.buf_get_clients(0)) do
    if c.server_capabilities and c.server_capabilities.documentFormattingProvider then
      client = c
    end
  end
  return client ~= nil
end, 10)
assert(client, 'tabrosa-lsp did not start')

local function seconds(from)
  return (vim.loop.hrtime() - from) / 1e9
end

local tick = vim.api.nvim_buf_get_changedtick(0)
local start = vim.loop.hrtime()
vim.lsp.buf.formatting_sync(nil, 600000)
local applied = seconds(start)
-- A request after the changes: answered once the server has taken them all.
local answered = client.request_sync('textDocument/formatting', {
  textDocument = { uri = vim.uri_from_bufnr(0) },
  options = { tabSize = 2, insertSpaces = true },
}, 600000, vim.api.nvim_get_current_buf())
local caught_up = seconds(start)
out:write(string.format('neovim: edits applied in %.2f s, the server caught up after %.2f s; ' ..
  'buffer changed: %s, edits left: %s\n', applied, caught_up,
  tostring(vim.api.nvim_buf_get_changedtick(0) ~= tick),
  answered and answered.result and tostring(#answered.result) or 'no answer'))
out:close()
vim.cmd('qall!')
