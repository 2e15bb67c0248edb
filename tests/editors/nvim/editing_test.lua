-- Editing with the shipped set-up (editors/nvim) in headless Neovim, as a user does: the
-- cursor and lowercase marks keep their character through every way of formatting,
-- :TabrosaFormat formats the buffer or a range, formatting on save is there when asked for
-- and only then, typed lines indent with spaces, one per level, and .dpk files are Pascal.
-- Exits 0 when every check holds, 1 otherwise.
--
-- Environment: TABROSA_LSP, TABROSA_FORMAT, TABROSA_EDITORS, TABROSA_TEST_DATA,
-- TABROSA_SCRATCH.
local server = assert(os.getenv('TABROSA_LSP'))
local formatter = assert(os.getenv('TABROSA_FORMAT'))
local editors = assert(os.getenv('TABROSA_EDITORS'))

local here = debug.getinfo(1, 'S').source:sub(2):match('(.*/)')
local checks = dofile(here .. 'checks.lua')
local units = dofile(here .. 'units.lua')
local check, file_lines, same_lines = checks.check, checks.file_lines, checks.same_lines
local buffer_lines, data = units.buffer_lines, units.data

vim.opt.runtimepath:prepend(editors .. '/nvim')
local tabrosa = require('tabrosa')
tabrosa.setup({ cmd = { server, '--log=error' } })

local original = file_lines(data .. '/unit_control_flow.pas')
local formatted = file_lines(data .. '/unit_control_flow.expected.pas')

-- Lines `first` to `last` of the formatted unit, the others of the original.
local function mixed(first, last)
  local lines = {}
  for i, line in ipairs(original) do
    lines[i] = (i >= first and i <= last) and formatted[i] or line
  end
  return lines
end

-- The text a position points at: the rest of its word, from its column.
local function text_at(row, col)
  local line = vim.api.nvim_buf_get_lines(0, row - 1, row, false)[1] or ''
  return line:sub(col + 1):match('^%w+') or ''
end

-- Puts marks a, b, ... on the first word of lines that formatting re-indents, and the
-- cursor on the last of them; answers what each points at.
local function place_marks_and_cursor()
  local placed = {}
  for row, line in ipairs(original) do
    local first = line:find('%w')
    if first and line ~= formatted[row] and #placed < 26 then
      table.insert(placed, { row = row, col = first - 1, text = text_at(row, first - 1) })
    end
  end
  check(#placed >= 10, 'the unit has enough re-indented lines: ' .. #placed)
  for i, position in ipairs(placed) do
    if i < #placed then
      position.mark = string.char(string.byte('a') + i - 1)
      vim.api.nvim_buf_set_mark(0, position.mark, position.row, position.col, {})
    else
      vim.api.nvim_win_set_cursor(0, { position.row, position.col })
    end
  end
  return placed
end

-- Checks that each mark and the cursor still point at their text, on their line.
local function check_marks_and_cursor(placed, what)
  for _, position in ipairs(placed) do
    local row, col
    if position.mark then
      local mark = vim.api.nvim_buf_get_mark(0, position.mark)
      row, col = mark[1], mark[2]
    else
      local cursor = vim.api.nvim_win_get_cursor(0)
      row, col = cursor[1], cursor[2]
    end
    local name = position.mark and ("mark '" .. position.mark) or 'the cursor'
    check(row == position.row and text_at(row, col) == position.text,
      what .. ': ' .. name .. ' on "' .. position.text .. '" of line ' .. position.row ..
      ' is at ' .. row .. ':' .. col .. ' on "' .. text_at(row, col) .. '"')
  end
end

-- Neovim's own command for the whole buffer, in whichever version this is.
local function format_with_neovim()
  if vim.fn.has('nvim-0.8') == 1 then
    vim.lsp.buf.format({ timeout_ms = 10000 })
  else
    vim.lsp.buf.formatting_sync(nil, 10000)
  end
end

-- The cursor and marks through each way of formatting the whole buffer.
for _, way in ipairs({
  { 'Neovim formatting the buffer', format_with_neovim },
  { ':TabrosaFormat', function() vim.cmd('TabrosaFormat') end },
}) do
  units.open_unit('unit_control_flow.pas', check)
  local placed = place_marks_and_cursor()
  way[2]()
  same_lines(buffer_lines(), formatted, way[1])
  check_marks_and_cursor(placed, way[1])
end

-- A range: only its lines change, and the marks on them keep their character.
do
  units.open_unit('unit_control_flow.pas', check)
  local placed = place_marks_and_cursor()
  vim.cmd('20,45TabrosaFormat')
  same_lines(buffer_lines(), mixed(20, 45), ':20,45TabrosaFormat')
  check_marks_and_cursor(placed, ':20,45TabrosaFormat')
end

-- Reads a file's bytes.
local function file_bytes(path)
  local source = assert(io.open(path, 'rb'))
  local bytes = source:read('*a')
  source:close()
  return bytes
end

-- Formatting on save: not by default, as in Neovim; with format_on_save, the file written
-- is the formatted unit, byte for byte.
do
  local path = units.copy_to_scratch('unit_control_flow.pas')
  units.open(path, check)
  vim.cmd('silent write')
  check(file_bytes(path) == file_bytes(data .. '/unit_control_flow.pas'),
    'without format_on_save, :write keeps the text as it is')

  tabrosa.setup({ cmd = { server, '--log=error' }, format_on_save = true })
  path = units.write_scratch('saved.pas', file_bytes(data .. '/unit_control_flow.pas'))
  units.open(path, check)
  vim.cmd('silent write')
  check(file_bytes(path) == file_bytes(data .. '/unit_control_flow.expected.pas'),
    'with format_on_save, :write writes the formatted unit')
  tabrosa.setup({ cmd = { server, '--log=error' } })
end

-- A file whose last line has no break: formatting on save writes what tabrosa-format writes,
-- that break included, and no empty line more; so does formatting the buffer, which keeps
-- its lines.
for _, way in ipairs({ 'save', 'format' }) do
  tabrosa.setup({ cmd = { server, '--log=error' }, format_on_save = way == 'save' })
  local text = 'begin\nx;\nend.'
  local path = units.write_scratch('unended.pas', text)
  units.open(path, check)
  if way == 'format' then
    vim.cmd('TabrosaFormat')
    same_lines(buffer_lines(), { 'begin', ' x;', 'end.' }, ':TabrosaFormat of an unended file')
  end
  vim.cmd('silent write')
  check(file_bytes(path) == vim.fn.system({ formatter }, text),
    way .. ': the file written is "' .. file_bytes(path) .. '"')
end
tabrosa.setup({ cmd = { server, '--log=error' } })

-- The buffer's own indentation: nine nested loops indented with "=" and a line typed with
-- "o" are as tabrosa-format indents them, with spaces, one per level.
do
  local text = 'program P;\nbegin\n' .. string.rep('repeat\n', 9) .. 'Y := 1;\n' ..
    string.rep('until A;\n', 9) .. 'end.\n'
  local wanted = vim.fn.systemlist({ formatter }, text)
  units.open(units.write_scratch('nested.pas', text), check)
  vim.cmd('silent normal! gg=G')
  same_lines(buffer_lines(), wanted, 'the buffer re-indented by "="')
  vim.cmd('normal! 12GoZ := 2;')
  local typed = wanted[12]:gsub('Y := 1;', 'Z := 2;')
  check(vim.fn.getline(13) == typed, 'a line typed in the loops: "' .. vim.fn.getline(13) .. '"')
end

-- Every Pascal extension opens as Pascal, with the server, in capitals and mixed case too,
-- as units from Windows have them; an include file that looks like Pascal too.
for _, name in ipairs({ 'package.dpk', 'unit.pp', 'project.lpr', 'project.dpr', 'settings.inc',
  'UNIT.PAS', 'Unit.Pas', 'UNIT.PP', 'PROJECT.LPR', 'PROJECT.DPR', 'PACKAGE.DPK', 'SETTINGS.INC' }) do
  units.open(units.write_scratch(name, 'unit U;\r\ninterface\r\nimplementation\r\nend.\r\n'), check)
end

-- Another server's edit that adds a line above a mark: the mark goes down with its line, as
-- Neovim moves it, even though the line now where it was reads the same.
do
  units.open(units.write_scratch('other.pas', 'program P;\nbegin\n begin\n end;\nend.\n'), check)
  vim.api.nvim_buf_set_lines(0, 3, 4, false, { 'end;', 'end;' })
  vim.api.nvim_buf_set_mark(0, 'a', 5, 0, {})
  vim.lsp.util.apply_text_edits({
    { range = { start = { line = 1, character = 0 }, ['end'] = { line = 1, character = 0 } },
      newText = 'uses SysUtils;\n' },
  }, vim.api.nvim_get_current_buf(), 'utf-16')
  local mark = vim.api.nvim_buf_get_mark(0, 'a')
  check(mark[1] == 6 and mark[2] == 0, "a line added above: mark 'a at " .. mark[1] .. ':' .. mark[2])
end

checks.finish()
