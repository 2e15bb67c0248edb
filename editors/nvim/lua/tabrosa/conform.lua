-- tabrosa-format as a conform.nvim formatter. The whole buffer goes to standard input; for a
-- range, --lines names the lines to change, so that they keep the nesting of the lines
-- around them.
--
--   require('conform').formatters.tabrosa = require('tabrosa.conform')
--   require('conform').setup({ formatters_by_ft = { pascal = { 'tabrosa' } } })
local function name_args(ctx)
  local name = ctx.filename ~= nil and ctx.filename ~= '' and ctx.filename or 'unit.pas'
  return { '--assume-filename=' .. name }
end

return {
  command = 'tabrosa-format',
  stdin = true,
  args = function(_, ctx)
    return name_args(ctx)
  end,
  range_args = function(_, ctx)
    local args = name_args(ctx)
    table.insert(args, '--lines=' .. ctx.range.start[1] .. ':' .. ctx.range['end'][1])
    return args
  end,
}
