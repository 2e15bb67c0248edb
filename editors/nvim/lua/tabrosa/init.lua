-- Tabrosa in Neovim (0.7 and later): tabrosa-lsp formats Pascal buffers through Neovim's
-- own LSP client, the whole buffer or a range, with edits that touch only leading spaces.
--
--   vim.opt.runtimepath:append('/usr/share/tabrosa/nvim')
--   require('tabrosa').setup()
--
-- In a Pascal buffer, :TabrosaFormat formats the buffer and :'<,'>TabrosaFormat the selected
-- lines, which take the indentation of the whole buffer; vim.lsp.buf.format() does the same
-- (formatting_sync() and range_formatting() before Neovim 0.8). The buffer indents with
-- spaces, one per level, as Tabrosa does, and .dpk files are Pascal too.
--
-- setup() takes { cmd = { 'tabrosa-lsp', ... }, filetypes = { ... }, format_on_save = true,
-- timeout_ms = 10000 } to override the defaults; format_on_save re-indents before each write.
local positions = require('tabrosa.positions')

local M = {}

M.defaults = {
  name = 'tabrosa-lsp',
  cmd = { 'tabrosa-lsp' },
  filetypes = { 'pascal', 'delphi' },
  format_on_save = false,
  timeout_ms = 10000,
}

-- The client serving each buffer, by buffer number.
local clients = {}
-- Before Neovim 0.8 there is no vim.lsp.start: one client serves every Pascal buffer.
local shared_client = nil
local warned = false

local function warn_once(message)
  if not warned then
    warned = true
    vim.notify('tabrosa: ' .. message, vim.log.levels.WARN)
  end
end

local function buffer_number(bufnr)
  return (bufnr == nil or bufnr == 0) and vim.api.nvim_get_current_buf() or bufnr
end

-- The running client of tabrosa-lsp that serves `bufnr`, or nil.
local function client_of(bufnr)
  local id = clients[bufnr]
  if id and vim.lsp.buf_is_attached(bufnr, id) then
    return vim.lsp.get_client_by_id(id)
  end
  return nil
end

local function request_sync(client, ...)
  if vim.fn.has('nvim-0.11') == 1 then
    return client:request_sync(...)
  end
  return client.request_sync(...)
end

-- Formats `bufnr` through its tabrosa-lsp and waits for it: the whole buffer, or lines
-- `first` to `last` (counted from 1). Answers true when the server answered.
function M.format(bufnr, first, last)
  bufnr = buffer_number(bufnr)
  local client = client_of(bufnr)
  if client == nil then
    vim.notify('tabrosa: tabrosa-lsp does not serve this buffer', vim.log.levels.WARN)
    return false
  end
  local method = 'textDocument/formatting'
  local params = {
    textDocument = { uri = vim.uri_from_bufnr(bufnr) },
    options = { tabSize = vim.bo[bufnr].tabstop, insertSpaces = true },
  }
  if first then
    -- Whole lines: up to the start of the line after the last.
    method = 'textDocument/rangeFormatting'
    params.range = { start = { line = first - 1, character = 0 }, ['end'] = { line = last, character = 0 } }
  end
  local timeout = (M.config or M.defaults).timeout_ms
  local response, failure = request_sync(client, method, params, timeout, bufnr)
  if response == nil or response.err then
    local reason = response and response.err.message or tostring(failure)
    vim.notify('tabrosa: formatting failed: ' .. reason, vim.log.levels.ERROR)
    return false
  end
  if response.result then
    vim.lsp.util.apply_text_edits(response.result, bufnr, client.offset_encoding)
  end
  return true
end

-- Every client applies edits through vim.lsp.util.apply_text_edits, formatting_sync() and
-- vim.lsp.buf.format() too: in buffers that tabrosa-lsp serves, the cursor and marks keep
-- their character across it.
local function keep_positions_in_edits()
  local util = vim.lsp.util
  if util.tabrosa_keeps_positions then
    return
  end
  local apply = util.apply_text_edits
  util.apply_text_edits = function(edits, bufnr, ...)
    local number = buffer_number(bufnr)
    if client_of(number) == nil then
      return apply(edits, bufnr, ...)
    end
    edits = positions.final_break_as_eol(edits, number)
    local line_count = vim.api.nvim_buf_line_count(number)
    if not positions.lines_stay(edits, line_count) then
      return apply(edits, bufnr, ...)
    end
    local saved = positions.save(number)
    local result = apply(edits, bufnr, ...)
    positions.restore(number, saved)
    return result
  end
  util.tabrosa_keeps_positions = true
end

local function start_config(config)
  return { name = config.name, cmd = config.cmd, root_dir = vim.fn.getcwd() }
end

local function start(bufnr, config)
  if vim.fn.executable(config.cmd[1]) ~= 1 then
    warn_once("cannot start '" .. config.cmd[1] .. "': it is not a program on PATH; " ..
      'Pascal buffers are not formatted')
    return nil
  end
  if vim.lsp.start then
    return vim.lsp.start(start_config(config), { bufnr = bufnr })
  end
  if shared_client == nil or vim.lsp.get_client_by_id(shared_client) == nil then
    shared_client = vim.lsp.start_client(start_config(config))
  end
  if shared_client ~= nil then
    vim.lsp.buf_attach_client(bufnr, shared_client)
  end
  return shared_client
end

local function add_buffer_commands(bufnr, config)
  vim.api.nvim_buf_create_user_command(bufnr, 'TabrosaFormat', function(command)
    if command.range == 0 then
      M.format(bufnr)
    else
      M.format(bufnr, command.line1, command.line2)
    end
  end, { range = '%', desc = 'Re-indent the buffer, or the lines of a range, with tabrosa-lsp' })
  local group = vim.api.nvim_create_augroup('tabrosa_format_on_save', { clear = false })
  vim.api.nvim_clear_autocmds({ group = group, buffer = bufnr })
  if config.format_on_save then
    vim.api.nvim_create_autocmd('BufWritePre', {
      group = group,
      buffer = bufnr,
      callback = function()
        M.format(bufnr)
      end,
    })
  end
end

-- Attaches tabrosa-lsp to the buffer `bufnr`; answers the client's id, or nil when the
-- server cannot be started (said once, not for every buffer).
function M.attach(bufnr, config)
  config = config or M.config or M.defaults
  bufnr = buffer_number(bufnr)
  local id = start(bufnr, config)
  if id == nil then
    warn_once("'" .. config.cmd[1] .. "' did not start; Pascal buffers are not formatted")
    return nil
  end
  clients[bufnr] = id
  keep_positions_in_edits()
  add_buffer_commands(bufnr, config)
  return id
end

-- The buffer's own indentation while typing: spaces, one per level, as Tabrosa indents.
local function indent_as_tabrosa(bufnr)
  vim.bo[bufnr].expandtab = true
  vim.bo[bufnr].shiftwidth = 1
  vim.bo[bufnr].softtabstop = 1
end

function M.setup(opts)
  M.config = vim.tbl_extend('force', M.defaults, opts or {})
  local group = vim.api.nvim_create_augroup('tabrosa', { clear = true })
  -- Delphi package files are Pascal too, and so are the Pascal extensions in capitals or
  -- mixed case, as units that come from Windows often have them (Neovim knows only the small
  -- letters). An include file is Pascal when it looks like Pascal, as Neovim tells for .inc.
  vim.api.nvim_create_autocmd({ 'BufNewFile', 'BufRead' }, {
    group = group,
    pattern = { '*.[Dd][Pp][Kk]', '*.[Pp][Aa][Ss]', '*.[Pp][Pp]', '*.[Dd][Pp][Rr]', '*.[Ll][Pp][Rr]' },
    command = 'setfiletype pascal',
  })
  vim.api.nvim_create_autocmd({ 'BufNewFile', 'BufRead' }, {
    group = group,
    pattern = { '*.[Ii][Nn][Cc]' },
    command = 'call dist#ft#FTinc()',
  })
  vim.api.nvim_create_autocmd('FileType', {
    group = group,
    pattern = M.config.filetypes,
    callback = function(args)
      indent_as_tabrosa(args.buf)
      M.attach(args.buf, M.config)
    end,
  })
end

return M
