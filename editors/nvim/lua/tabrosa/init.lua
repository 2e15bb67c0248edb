-- Tabrosa in Neovim: tabrosa-lsp formats Pascal buffers through Neovim's own LSP client,
-- the whole buffer or a range, with edits that touch only leading spaces.
--
--   vim.opt.runtimepath:append('/usr/share/tabrosa/nvim')
--   require('tabrosa').setup()
--
-- Then vim.lsp.buf.format() (formatting_sync() before Neovim 0.8) formats the buffer, and
-- with a range, the selected lines, which take the indentation of the whole buffer.
-- setup() takes { cmd = { 'tabrosa-lsp', ... }, filetypes = { ... } } to override them.
local M = {}

M.defaults = {
  name = 'tabrosa-lsp',
  cmd = { 'tabrosa-lsp' },
  filetypes = { 'pascal', 'delphi' },
}

-- Before Neovim 0.8 there is no vim.lsp.start: one client serves every Pascal buffer.
local shared_client = nil

local function start_config(config)
  return { name = config.name, cmd = config.cmd, root_dir = vim.fn.getcwd() }
end

-- Attaches tabrosa-lsp to the buffer `bufnr`; answers the client's id.
function M.attach(bufnr, config)
  config = config or M.config or M.defaults
  if vim.lsp.start then
    return vim.lsp.start(start_config(config), { bufnr = bufnr })
  end
  if shared_client == nil or vim.lsp.get_client_by_id(shared_client) == nil then
    shared_client = vim.lsp.start_client(start_config(config))
  end
  vim.lsp.buf_attach_client(bufnr, shared_client)
  return shared_client
end

function M.setup(opts)
  M.config = vim.tbl_extend('force', M.defaults, opts or {})
  vim.api.nvim_create_autocmd('FileType', {
    group = vim.api.nvim_create_augroup('tabrosa', { clear = true }),
    pattern = M.config.filetypes,
    callback = function(args)
      M.attach(args.buf, M.config)
    end,
  })
end

return M
