-- morvane-lsp with a real client: Neovim's built-in LSP client, started by
-- the README's own snippet, on a copy of the sample framework.  It opens a
-- sample, waits for the diagnostics, types on a line and asks the server
-- what a user's editor asks, checking every answer.  Run by
-- run_neovim_test.cmake:
--   nvim --headless --clean -n -c "luafile end_to_end.lua"
-- with MORVANE_README (the README whose snippet starts the server),
-- MORVANE_SAMPLE (the source file to open) and PATH finding morvane-lsp.
-- Exits 0 when every check passed.

local timeout = 15000
local failures = 0

local function say(text)
  io.stderr:write(text .. '\n')
end

local function check(ok, what, detail)
  if ok then
    say('ok: ' .. what)
  else
    failures = failures + 1
    say('FAILED: ' .. what .. (detail and (': ' .. vim.inspect(detail)) or ''))
  end
  return ok
end

local function finish()
  say(failures == 0 and 'all checks passed' or (failures .. ' checks failed'))
  vim.cmd(failures == 0 and 'qall!' or 'cquit!')
end

-- The Neovim snippet of the README: the first lua block after "### Neovim".
local function readme_snippet()
  local lines, inside, heading = {}, false, false
  for _, line in ipairs(vim.fn.readfile(vim.env.MORVANE_README)) do
    if line:match('^### Neovim') then
      heading = true
    elseif heading and not inside and line == '```lua' then
      inside = true
    elseif inside and line == '```' then
      break
    elseif inside then
      table.insert(lines, line)
    end
  end
  return table.concat(lines, '\n')
end

-- Keep what the server sends and how it ends, without touching the snippet.
local exit_code
local start_client = vim.lsp.start_client
vim.lsp.start_client = function(config)
  config.on_exit = function(code) exit_code = code end
  return start_client(config)
end
local published = {}
local default_publish = vim.lsp.handlers['textDocument/publishDiagnostics']
vim.lsp.handlers['textDocument/publishDiagnostics'] = function(err, result, ctx, config)
  published[result.uri] = result
  return default_publish(err, result, ctx, config)
end

local snippet = readme_snippet()
if not check(snippet:find('vim.lsp.start_client', 1, true) ~= nil, 'the README has the Neovim snippet') then
  return finish()
end
assert(loadstring(snippet, 'README snippet'))()

vim.cmd('edit ' .. vim.fn.fnameescape(vim.env.MORVANE_SAMPLE))
local buf = vim.api.nvim_get_current_buf()
local uri = vim.uri_from_bufnr(buf)
-- A client counts as active once the server has answered initialize.
vim.wait(timeout, function() return #vim.lsp.get_active_clients() > 0 end, 10)
local client = vim.lsp.get_active_clients()[1]
if not check(client ~= nil, 'the snippet started the server for the sample') then
  return finish()
end

-- Diagnostics for the text as it is now (the last publish for the buffer's version).
local function diagnostics_of_version(version)
  vim.wait(timeout, function()
    local p = published[uri]
    return p ~= nil and (version == nil or p.version == version)
  end, 10)
  return published[uri]
end

local function shown(diagnostics)
  local lines = {}
  for _, d in ipairs(diagnostics) do
    table.insert(lines, string.format('%d:%d %s [%s]', d.range.start.line, d.severity, d.message, d.source))
  end
  table.sort(lines)
  return lines
end

local opened = diagnostics_of_version(nil)
if check(opened ~= nil, 'diagnostics are published on open') then
  check(vim.deep_equal(shown(opened.diagnostics), {
    '18:2 probable unused variable dOldY in Point.Offset [morvane]',
    '9:1 unpreserved register ebx in Point.Move [morvane]',
  }), 'the diagnostics are the checks\' findings', shown(opened.diagnostics))
end

local function request(method, params)
  local answers = vim.lsp.buf_request_sync(buf, method, params, timeout)
  local answer = answers and answers[client.id]
  check(answer ~= nil and answer.err == nil, method .. ' is answered', answer)
  return answer and answer.result
end

local symbols = request('textDocument/documentSymbol', { textDocument = { uri = uri } })
local names = {}
for _, s in ipairs(symbols or {}) do
  table.insert(names, s.name .. '@' .. s.range.start.line)
end
check(vim.deep_equal(names, { 'Point.Draw@2', 'Point.Move@9', 'Point.Offset@18' }), 'the document symbols', names)

-- Type on the header line of Point.Move: "uses esi" becomes "uses esi ebx".
local function type_at(line, column, text)
  vim.api.nvim_win_set_cursor(0, { line + 1, column })
  vim.api.nvim_put({ text }, 'c', false, true)
end
local header = vim.api.nvim_buf_get_lines(buf, 9, 10, true)[1]
type_at(9, header:find(',', 1, true) + #' uses esi', ' ebx')
check(vim.api.nvim_buf_get_lines(buf, 9, 10, true)[1]:find('uses esi ebx,', 1, true) ~= nil, 'typed into the header')
local changed = diagnostics_of_version(vim.lsp.util.buf_versions[buf])
if check(changed ~= nil, 'diagnostics are published after the change') then
  check(vim.deep_equal(shown(changed.diagnostics), { '18:2 probable unused variable dOldY in Point.Offset [morvane]' }),
    'the change fixed the register finding', shown(changed.diagnostics))
end

-- Type a call on a new line of Point.Offset and complete it.  Point.inc
-- writes its argument lists with runs of blanks; the server shows each
-- argument trimmed.
local call_line = 24
local typed = '    OCall esi::Point.'
vim.api.nvim_buf_set_lines(buf, call_line, call_line, true, { typed })
local function at(column)
  return { textDocument = { uri = uri }, position = { line = call_line, character = column } }
end
local completion = request('textDocument/completion', at(#typed))
local labels, move = {}, nil
for _, item in ipairs(completion and completion.items or {}) do
  table.insert(labels, item.label)
  if item.label == 'Move' then move = item end
end
check(vim.deep_equal(labels, {
  'Draw', 'Move', 'Offset', 'Done', 'Init', 'Area', 'SetColor', 'Shape_Area', 'ErrorReport',
}), 'completion lists Point\'s methods, its own first, then its ancestors\'', labels)
if check(move ~= nil, 'completion offers Move') then
  check(move.kind == vim.lsp.protocol.CompletionItemKind.Method and move.detail == 'static method of Point: SDWORD, SDWORD'
    and move.textEdit.newText == 'Move, ', 'the Move item inserts its name and ", "', move)
  -- Accept it as a user would.
  vim.lsp.util.apply_text_edits({ move.textEdit }, buf, 'utf-16')
end
local accepted = vim.api.nvim_buf_get_lines(buf, call_line, call_line + 1, true)[1]
check(accepted == '    OCall esi::Point.Move, ', 'accepting inserted the call', accepted)

local signature = request('textDocument/signatureHelp', at(#accepted))
local function active_text(help)
  local label = help.signatures[1].label
  local span = help.signatures[1].parameters[help.activeParameter + 1].label
  return label:sub(span[1] + 1, span[2])
end
check(signature and signature.signatures[1].label == 'Move(SDWORD, SDWORD)' and active_text(signature) == 'SDWORD'
  and signature.activeParameter == 0, 'signature help shows Move(SDWORD, SDWORD), the first argument active', signature)
vim.api.nvim_buf_set_text(buf, call_line, #accepted, call_line, #accepted, { 'dOldX, ' })
signature = request('textDocument/signatureHelp', at(#accepted + #'dOldX, '))
check(signature and signature.activeParameter == 1 and active_text(signature) == 'SDWORD',
  'after a comma the second argument is active', signature)
vim.api.nvim_buf_set_text(buf, call_line, #accepted + #'dOldX, ', call_line, #accepted + #'dOldX, ', { 'dOldY, ' })
signature = request('textDocument/signatureHelp', at(#accepted + #'dOldX, dOldY, '))
check(signature and signature.activeParameter == 1, 'a third argument leaves the last one active', signature)
vim.api.nvim_buf_set_text(buf, call_line, #accepted + #'dOldX, ', call_line, #accepted + #'dOldX, dOldY, ', { '' })

-- The self form: "OCall .Mo" in a method of Point.  The item's edit holds
-- the name only and an additional edit removes the dot, so a client that
-- applies both (as the protocol asks) writes what the add-in writes.
local self_line = call_line + 1
local self_typed = '    OCall .Mo'
vim.api.nvim_buf_set_lines(buf, self_line, self_line, true, { self_typed })
local self_completion = request('textDocument/completion',
  { textDocument = { uri = uri }, position = { line = self_line, character = #self_typed } })
local self_items = self_completion and self_completion.items or {}
local self_move = self_items[1]
if check(#self_items == 1 and self_move.label == 'Move', 'the self form completes Move', self_items) then
  check(self_move.filterText == nil and self_move.textEdit.range.start.character == #'    OCall .'
    and #(self_move.additionalTextEdits or {}) == 1, 'its edit holds the name, the dot has an edit of its own', self_move)
  local edits = { self_move.textEdit }
  vim.list_extend(edits, self_move.additionalTextEdits or {})
  vim.lsp.util.apply_text_edits(edits, buf, 'utf-16')
end
local self_accepted = vim.api.nvim_buf_get_lines(buf, self_line, self_line + 1, true)[1]
check(self_accepted == '    OCall Move, ', 'accepting replaced the dot as the add-in does', self_accepted)

local point_inc = vim.uri_from_fname(vim.env.MORVANE_PATH .. '/Code/Objects/Point.inc')
local definition = request('textDocument/definition', at(#'    OCall esi::Point.Mo'))
local location = definition and (definition.uri and definition or definition[1])
check(location and location.uri == point_inc and vim.deep_equal(location.range,
  { start = { line = 4, character = 20 }, ['end'] = { line = 4, character = 24 } }),
  'definition of Move is its line in Point.inc', definition)

local hover = request('textDocument/hover', at(#'    OCall esi::Poi'))
local text = hover and hover.contents and hover.contents.value or ''
check(text:find('Object Point', 1, true) and text:find('ancestors: Figure', 1, true)
  and text:find('Point.inc', 1, true), 'hover over Point tells the object and its ancestors', text)

-- The sample's first line is a comment that names Point: nothing there.
local in_comment = request('textDocument/hover', { textDocument = { uri = uri }, position = { line = 0, character = 4 } })
check(in_comment == nil, 'hover over a word of a comment answers nothing', in_comment)

-- The end: shutdown and exit through the client.
vim.lsp.stop_client(client.id)
vim.wait(timeout, function() return exit_code ~= nil end, 10)
check(exit_code == 0, 'the server ends with status 0 after shutdown and exit', exit_code)
finish()
