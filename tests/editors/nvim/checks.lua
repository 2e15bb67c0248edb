-- What the Neovim tests share: checks that are counted rather than stopping at the first,
-- the lines of a test file as a buffer holds them, and the exit that tells ctest the outcome.
local M = {}

local failures = 0

function M.check(ok, what)
  if not ok then
    failures = failures + 1
    io.stderr:write('FAILED: ' .. what .. '\n')
  end
end

-- Checks that the lines `got` are the lines `wanted`, naming the first that differs.
function M.same_lines(got, wanted, what)
  M.check(#got == #wanted, what .. ': ' .. #got .. ' lines, expected ' .. #wanted)
  for i = 1, math.max(#got, #wanted) do
    if got[i] ~= wanted[i] then
      M.check(false, what .. ': line ' .. i .. ' is "' .. tostring(got[i]) .. '", expected "' ..
        tostring(wanted[i]) .. '"')
      return
    end
  end
end

-- The lines of a file with CR LF breaks, as a buffer holds them.
function M.file_lines(path)
  local lines = {}
  for line in io.lines(path) do
    lines[#lines + 1] = (line:gsub('\r$', ''))
  end
  return lines
end

-- Ends Neovim: status 0 when every check held, 1 otherwise.
function M.finish()
  vim.cmd(failures == 0 and 'qall!' or 'cquit! 1')
end

return M
