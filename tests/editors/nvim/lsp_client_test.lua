-- Neovim's own LSP client, headless, with the shipped set-up (editors/nvim): tabrosa-lsp
-- formats a real unit, a range of it, and a line break typed, and the buffer is checked
-- after each. Exits 0 when every check holds, 1 otherwise.
--
-- Environment: TABROSA_LSP (the server), TABROSA_EDITORS (editors/), TABROSA_TEST_DATA
-- (tests/data), TABROSA_SCRATCH (a folder to write in).
local server = assert(os.getenv('TABROSA_LSP'))
local editors = assert(os.getenv('TABROSA_EDITORS'))

local here = debug.getinfo(1, 'S').source:sub(2):match('(.*/)')
local checks = dofile(here .. 'checks.lua')
local units = dofile(here .. 'units.lua')
local check, file_lines, same_lines = checks.check, checks.file_lines, checks.same_lines
local buffer_lines, data = units.buffer_lines, units.data

vim.opt.runtimepath:prepend(editors .. '/nvim')
require('tabrosa').setup({ cmd = { server, '--log=error' } })

local function open_unit(name)
  return units.open_unit(name, check)
end

-- Waits until the buffer changes, for requests that answer later.
local function wait_for_change(tick, what)
  check(vim.wait(10000, function()
    return vim.api.nvim_buf_get_changedtick(0) ~= tick
  end, 20), what .. ': the buffer changed')
end

-- The whole buffer of every real unit, as the formatter's expected output has it.
for _, unit in ipairs({ 'sample', 'unit_classes', 'unit_control_flow', 'unit_customer_form' }) do
  local client = open_unit(unit .. '.pas')
  if client then
    check(client.offset_encoding == 'utf-16', 'position encoding ' .. tostring(client.offset_encoding))
    vim.lsp.buf.formatting_sync(nil, 10000)
    same_lines(buffer_lines(), file_lines(data .. '/' .. unit .. '.expected.pas'), unit .. ' formatted')
  end
end

-- A mark behind the leading spaces of a line that is re-indented stays on its word: the
-- edits insert or remove spaces only.
do
  open_unit('unit_control_flow.pas')
  local namespace = vim.api.nvim_create_namespace('tabrosa_test')
  local marks = {}
  for row, line in ipairs(buffer_lines()) do
    local first = line:find('%S')
    if first then
      marks[#marks + 1] = {
        id = vim.api.nvim_buf_set_extmark(0, namespace, row - 1, first - 1, {}),
        word = line:match('%S+'),
      }
    end
  end
  vim.lsp.buf.formatting_sync(nil, 10000)
  for _, mark in ipairs(marks) do
    local position = vim.api.nvim_buf_get_extmark_by_id(0, namespace, mark.id, {})
    local line = vim.api.nvim_buf_get_lines(0, position[1], position[1] + 1, false)[1]
    check(line:sub(position[2] + 1, position[2] + #mark.word) == mark.word,
      'the mark on "' .. mark.word .. '" stays on it')
  end
end

-- A range: lines 10 to 20 take the whole unit's indentation, the others keep theirs.
do
  open_unit('unit_control_flow.pas')
  local original = buffer_lines()
  local formatted = file_lines(data .. '/unit_control_flow.expected.pas')
  local tick = vim.api.nvim_buf_get_changedtick(0)
  vim.lsp.buf.range_formatting({}, { 10, 0 }, { 20, 0 })
  wait_for_change(tick, 'range')
  vim.wait(200)
  local wanted = {}
  for i, line in ipairs(original) do
    wanted[i] = (i >= 10 and i <= 20) and formatted[i] or line
  end
  same_lines(buffer_lines(), wanted, 'lines 10 to 20 formatted')
end

-- A line break typed after "begin": the server answers onTypeFormatting for the line typed on
-- and the new one (Neovim 0.7 has no client for it; the request goes through its client and
-- the answer is applied as its client applies every edit).
do
  local client = open_unit('sample.pas')
  local lines = buffer_lines()
  local begin_row = nil
  for row, line in ipairs(lines) do
    if line == 'begin' and begin_row == nil then
      begin_row = row
    end
  end
  check(begin_row ~= nil, 'the sample has a line "begin"')
  if client and begin_row then
    -- As typed: the new line below "begin", blank, the cursor on it.
    vim.api.nvim_buf_set_lines(0, begin_row, begin_row, false, { '' })
    vim.api.nvim_win_set_cursor(0, { begin_row + 1, 0 })
    local answered = false
    client.request('textDocument/onTypeFormatting', {
      textDocument = { uri = vim.uri_from_bufnr(0) },
      position = { line = begin_row, character = 0 },
      ch = '\n',
      options = { tabSize = 2, insertSpaces = true },
    }, function(err, result)
      check(err == nil, 'onTypeFormatting answered without error')
      if result then
        vim.lsp.util.apply_text_edits(result, 0, client.offset_encoding)
      end
      answered = true
    end, 0)
    check(vim.wait(10000, function() return answered end, 20), 'onTypeFormatting answered')
    local after = buffer_lines()
    check(after[begin_row] == 'begin', '"begin" stays at the left: "' .. after[begin_row] .. '"')
    check(after[begin_row + 1] == ' ', 'the new line is one deep: "' .. after[begin_row + 1] .. '"')
  end
end

checks.finish()
