-- The set-up (editors/nvim) when tabrosa-lsp is not on PATH: a user's Neovim opens Pascal
-- buffers without an error, and one message says why they are not formatted, not one for
-- every buffer. That Neovim runs headless in a process of its own, so that what it shows
-- is what a user sees. Exits 0 when every check holds, 1 otherwise.
--
-- Environment: TABROSA_EDITORS, TABROSA_SCRATCH.
local editors = assert(os.getenv('TABROSA_EDITORS'))

local here = debug.getinfo(1, 'S').source:sub(2):match('(.*/)')
local checks = dofile(here .. 'checks.lua')
local units = dofile(here .. 'units.lua')
local check = checks.check

local command = {
  vim.v.progpath, '-n', '--headless', '--clean',
  '-c', 'set runtimepath^=' .. editors .. '/nvim',
  -- As a user's PATH without the server: the set-up's default command is not found.
  '-c', "let $PATH = '" .. units.scratch .. "'",
  '-c', "lua require('tabrosa').setup()",
}
for _, name in ipairs({ 'first.pas', 'second.pas', 'third.dpk' }) do
  local path = units.write_scratch(name, 'unit U;\ninterface\nimplementation\nend.\n')
  table.insert(command, '-c')
  table.insert(command, 'edit ' .. vim.fn.fnameescape(path))
  table.insert(command, '-c')
  table.insert(command, "lua io.stdout:write('filetype ' .. vim.bo.filetype .. '\\n')")
end
table.insert(command, '-c')
table.insert(command, 'qall!')

local shown = vim.fn.system(command)
check(vim.v.shell_error == 0, 'Neovim ended normally: ' .. vim.v.shell_error)
local _, filetypes = shown:gsub('filetype pascal', '')
check(filetypes == 3, 'the three files are Pascal buffers:\n' .. shown)
check(not shown:find('Error') and not shown:find('traceback'), 'no error is shown:\n' .. shown)
local _, messages = shown:gsub('tabrosa: ', '')
check(messages == 1, messages .. ' messages, expected 1:\n' .. shown)
check(shown:find("cannot start 'tabrosa-lsp': it is not a program on PATH", 1, true) ~= nil,
  'the message names the program and PATH:\n' .. shown)

checks.finish()
