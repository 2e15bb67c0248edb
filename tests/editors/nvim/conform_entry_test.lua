-- The conform.nvim formatter entry (editors/nvim/lua/tabrosa/conform.lua), run as conform
-- runs a formatter: the command with the entry's arguments, the whole buffer on standard
-- input, the output taken as the new buffer. conform itself needs a newer Neovim than
-- Debian's; this checks the arguments the entry gives, for the whole buffer and a range.
--
-- Environment: TABROSA_FORMAT, TABROSA_EDITORS, TABROSA_TEST_DATA.
local program = assert(os.getenv('TABROSA_FORMAT'))
local editors = assert(os.getenv('TABROSA_EDITORS'))
local data = assert(os.getenv('TABROSA_TEST_DATA'))

local here = debug.getinfo(1, 'S').source:sub(2):match('(.*/)')
local checks = dofile(here .. 'checks.lua')
local check, file_lines = checks.check, checks.file_lines

local entry = dofile(editors .. '/nvim/lua/tabrosa/conform.lua')
check(entry.command == 'tabrosa-format', 'the command is tabrosa-format')
check(entry.stdin == true, 'the buffer goes to standard input')

-- Runs the entry's command (the built one) with `args` on `lines`.
local function run(args, lines)
  local command = { program }
  for _, arg in ipairs(args) do
    command[#command + 1] = arg
  end
  local output = vim.fn.systemlist(command, lines)
  check(vim.v.shell_error == 0, 'tabrosa-format ' .. table.concat(args, ' ') .. ' succeeded')
  return output
end

local original = file_lines(data .. '/unit_classes.pas')
local formatted = file_lines(data .. '/unit_classes.expected.pas')
local context = { filename = data .. '/unit_classes.pas', buf = 0 }

local whole = run(entry.args(entry, context), original)
check(vim.deep_equal(whole, formatted), 'the whole buffer formatted')

context.range = { start = { 5, 0 }, ['end'] = { 12, 3 } }
local args = entry.range_args(entry, context)
check(vim.tbl_contains(args, '--lines=5:12'), 'the range becomes --lines=5:12')
local ranged = run(args, original)
for i = 1, #original do
  local wanted = (i >= 5 and i <= 12) and formatted[i] or original[i]
  check(ranged[i] == wanted, 'range: line ' .. i .. ' is "' .. tostring(ranged[i]) .. '"')
end

-- A buffer without a name still formats.
local unnamed = run(entry.args(entry, { filename = '', buf = 0 }), original)
check(vim.deep_equal(unnamed, formatted), 'a buffer without a name formatted')

checks.finish()
