// The two panes: the source, which the user edits, and the result, read-only. Both are
// CodeMirror editors with Pascal highlighting, line numbers and a mark beside each line whose
// indentation formatting changes. Tab leaves a pane, as it leaves any other field: keyboard
// users get out of them the usual way.
import { EditorState, Text } from '@codemirror/state';
import {
  EditorView,
  drawSelection,
  highlightActiveLine,
  highlightActiveLineGutter,
  highlightSpecialChars,
  keymap,
  lineNumbers,
} from '@codemirror/view';
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { HighlightStyle, StreamLanguage, syntaxHighlighting } from '@codemirror/language';
import { highlightSelectionMatches, searchKeymap } from '@codemirror/search';
import { pascal } from '@codemirror/legacy-modes/mode/pascal';
import { tags } from '@lezer/highlight';
import { changedLineMarks, setChangedLines } from './changed_lines.js';

// Colours from the page's style sheet, so that a dark scheme changes them too.
const highlighting = HighlightStyle.define([
  { tag: tags.keyword, color: 'var(--keyword)', fontWeight: '600' },
  { tag: tags.comment, color: 'var(--comment)', fontStyle: 'italic' },
  { tag: [tags.string, tags.character], color: 'var(--string)' },
  { tag: [tags.number, tags.atom, tags.bool], color: 'var(--number)' },
]);

function paneExtensions(label, describedBy) {
  return [
    lineNumbers(),
    changedLineMarks,
    highlightActiveLineGutter(),
    highlightSpecialChars(),
    drawSelection(),
    highlightActiveLine(),
    highlightSelectionMatches(),
    StreamLanguage.define(pascal),
    syntaxHighlighting(highlighting),
    keymap.of([...searchKeymap, ...defaultKeymap]),
    EditorView.contentAttributes.of({ 'aria-label': label, 'aria-describedby': describedBy }),
  ];
}

export function createSourceEditor(parent, { text, onChange, onPaste }) {
  return new EditorView({
    parent,
    state: EditorState.create({
      doc: text,
      extensions: [
        history(),
        keymap.of(historyKeymap),
        paneExtensions('Source', 'source-info'),
        EditorView.updateListener.of((update) => {
          if (update.docChanged) onChange(update);
        }),
        EditorView.domEventHandlers({ paste: onPaste }),
      ],
    }),
  });
}

export function createResultEditor(parent) {
  return new EditorView({
    parent,
    state: EditorState.create({
      extensions: [
        EditorState.readOnly.of(true),
        paneExtensions('Result, read only', 'result-info'),
      ],
    }),
  });
}

// The result of formatting `source` (a Text), made from the engine's changes (three numbers a
// changed line, in line order: its index, its leading spaces, the spaces formatting gives it).
// The formatter changes nothing else but line breaks, which a Text does not hold, and it ends
// the last line with one: after a source whose last line is not empty (if only spaces) comes
// an empty one. Lines that keep their spaces are the source's own strings, so that a large
// result costs the page little more than its changed lines.
export function formattedText(source, changes) {
  const lines = [];
  let k = 0;
  for (const line of source.iterLines()) {
    if (k < changes.length && changes[k] === lines.length) {
      lines.push(' '.repeat(changes[k + 2]) + line.slice(changes[k + 1]));
      k += 3;
    } else {
      lines.push(line);
    }
  }
  if (source.line(source.lines).length > 0) lines.push('');
  return Text.of(lines);
}

// Replaces the whole text of `view` by `doc` (a Text) and its marks of changed lines (a
// Uint32Array of line indexes from 0, in order), keeping the cursor on the line it was on
// where the new text has that line.
export function showText(view, doc, changedIndexes) {
  const line = view.state.doc.lineAt(view.state.selection.main.head).number;
  view.dispatch({
    changes: { from: 0, to: view.state.doc.length, insert: doc },
    selection: { anchor: doc.line(Math.min(line, doc.lines)).from },
    effects: setChangedLines.of(changedIndexes),
  });
}

export function markChangedLines(view, changedIndexes) {
  view.dispatch({ effects: setChangedLines.of(changedIndexes) });
}

// Puts the cursor at the start of line `index` (from 0) and shows it.
export function goToLine(view, index) {
  const line = view.state.doc.line(Math.min(index + 1, view.state.doc.lines));
  view.dispatch({
    selection: { anchor: line.from },
    effects: EditorView.scrollIntoView(line.from, { y: 'center' }),
  });
}
