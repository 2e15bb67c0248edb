-- Pascal buffers for the Neovim tests of the set-up: copies of the units of tests/data, or
-- new files, opened in the scratch folder, with tabrosa-lsp attached and ready.
--
-- Environment: TABROSA_TEST_DATA (tests/data), TABROSA_SCRATCH (a folder to write in).
local data = assert(os.getenv('TABROSA_TEST_DATA'))
local scratch = assert(os.getenv('TABROSA_SCRATCH'))

local M = { data = data, scratch = scratch }

function M.buffer_lines()
  return vim.api.nvim_buf_get_lines(0, 0, -1, false)
end

local function write(path, text)
  local out = assert(io.open(path, 'wb'))
  out:write(text)
  out:close()
end

-- Writes `text` as the file `name` in the scratch folder; answers its path.
function M.write_scratch(name, text)
  local target = scratch .. '/' .. name
  write(target, text)
  return target
end

-- Copies tests/data/`name` into the scratch folder; answers the copy's path.
function M.copy_to_scratch(name)
  local source = assert(io.open(data .. '/' .. name, 'rb'))
  local text = source:read('*a')
  source:close()
  return M.write_scratch(name, text)
end

-- The client of tabrosa-lsp that serves the current buffer, once it is initialized.
function M.wait_for_client(what, check)
  local client = nil
  local ready = vim.wait(10000, function()
    for _, c in pairs(vim.lsp.buf_get_clients(0)) do
      if c.server_capabilities and c.server_capabilities.documentFormattingProvider then
        client = c
        return true
      end
    end
    return false
  end, 20)
  check(ready, what .. ': tabrosa-lsp attached and initialized')
  return client
end

-- Opens the file at `path` and waits for tabrosa-lsp; answers its client.
function M.open(path, check)
  vim.cmd('edit! ' .. vim.fn.fnameescape(path))
  local name = vim.fn.fnamemodify(path, ':t')
  check(vim.bo.filetype == 'pascal', name .. ': filetype ' .. vim.bo.filetype)
  return M.wait_for_client(name, check)
end

-- Opens a copy of tests/data/`name`; answers its client.
function M.open_unit(name, check)
  return M.open(M.copy_to_scratch(name), check)
end

return M
