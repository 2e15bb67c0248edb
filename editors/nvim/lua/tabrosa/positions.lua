-- Keeps the cursor and the lowercase marks of a buffer on the character they were on while
-- edits change only the leading spaces of lines, as tabrosa-lsp's edits do. Neovim 0.7
-- drops the marks of the lines it edits, later versions put them back at their old column,
-- and the cursor stays at its column when an edit spans it: each would then point at
-- another character.
local M = {}

local function leading_spaces(line)
  return #line:match('^ *')
end

local function line_at(bufnr, row)
  return vim.api.nvim_buf_get_lines(bufnr, row - 1, row, false)[1]
end

-- Where column `col` (from 0) goes when the line's leading spaces change from `before` to
-- `after`: behind the spaces it moves with the text, within them it stays where it can.
local function moved_column(col, before, after)
  if col >= before then
    return col - before + after
  end
  return math.min(col, after)
end

-- True when `edits` (LSP text edits) leave every line of a buffer of `line_count` lines
-- where it is: each replaces as many lines as it spans, or adds lines after the last. Only
-- then is a line's text before and after comparable, row for row.
function M.lines_stay(edits, line_count)
  for _, edit in ipairs(edits) do
    local _, breaks = edit.newText:gsub('\n', '')
    local spanned = edit.range['end'].line - edit.range.start.line
    if breaks ~= spanned and edit.range.start.line < line_count - 1 then
      return false
    end
  end
  return true
end

-- `edits` without the one that ends the buffer's last line, if there is one: a buffer
-- holds that break as its 'endofline' option, which is set instead. Applied as text, the
-- break would make an empty line more, and the file would end in two breaks.
function M.final_break_as_eol(edits, bufnr)
  local last = vim.api.nvim_buf_line_count(bufnr) - 1
  local kept = {}
  for _, edit in ipairs(edits) do
    local start, finish = edit.range.start, edit.range['end']
    -- The server puts a line break alone only at the end of a line.
    local on_last = start.line == last and finish.line == last and start.character == finish.character
    if on_last and (edit.newText == '\n' or edit.newText == '\r\n' or edit.newText == '\r') then
      vim.bo[bufnr].endofline = true
      vim.bo[bufnr].fixendofline = true
    else
      table.insert(kept, edit)
    end
  end
  return kept
end

-- The lowercase marks of `bufnr` and the cursors of the windows showing it, with the text
-- of their lines.
function M.save(bufnr)
  local saved = { marks = {}, cursors = {}, lines = {} }
  for _, mark in ipairs(vim.fn.getmarklist(bufnr)) do
    local name = mark.mark:sub(2)
    if name:match('^[a-z]$') then
      table.insert(saved.marks, { name = name, row = mark.pos[2], col = mark.pos[3] - 1 })
    end
  end
  for _, window in ipairs(vim.fn.win_findbuf(bufnr)) do
    local cursor = vim.api.nvim_win_get_cursor(window)
    table.insert(saved.cursors, { window = window, row = cursor[1], col = cursor[2] })
  end
  for _, list in ipairs({ saved.marks, saved.cursors }) do
    for _, position in ipairs(list) do
      saved.lines[position.row] = saved.lines[position.row] or line_at(bufnr, position.row)
    end
  end
  return saved
end

-- The column of `position` on its line now, or nil when the line is another one than it
-- was (more than its leading spaces changed).
local function column_now(bufnr, saved, position)
  local before = saved.lines[position.row]
  local now = line_at(bufnr, position.row)
  if before == nil or now == nil or before:gsub('^ *', '') ~= now:gsub('^ *', '') then
    return nil
  end
  return moved_column(position.col, leading_spaces(before), leading_spaces(now))
end

-- Puts back what `save` recorded, each on the character it was on.
function M.restore(bufnr, saved)
  for _, mark in ipairs(saved.marks) do
    local col = column_now(bufnr, saved, mark)
    if col then
      vim.api.nvim_buf_set_mark(bufnr, mark.name, mark.row, col, {})
    end
  end
  for _, cursor in ipairs(saved.cursors) do
    local col = column_now(bufnr, saved, cursor)
    if col and vim.api.nvim_win_is_valid(cursor.window) then
      vim.api.nvim_win_set_cursor(cursor.window, { cursor.row, col })
    end
  end
end

return M
