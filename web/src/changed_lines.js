// The mark beside each line whose indentation formatting changes, and its background. The lines
// are kept as a sorted list of indexes and marked only where the pane shows them, so that a
// text of a million changed lines costs no more to mark than a screenful.
import { RangeSetBuilder, StateEffect, StateField } from '@codemirror/state';
import { Decoration, GutterMarker, ViewPlugin, gutter } from '@codemirror/view';

// Sets the changed lines: a Uint32Array of line indexes (from 0), in order.
export const setChangedLines = StateEffect.define();

// The first position in `indexes` whose line is `line` or later.
function firstAtOrAfter(indexes, line) {
  let low = 0;
  let high = indexes.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (indexes[middle] < line) low = middle + 1;
    else high = middle;
  }
  return low;
}

function holds(indexes, line) {
  const k = firstAtOrAfter(indexes, line);
  return k < indexes.length && indexes[k] === line;
}

// An edit that adds or removes lines moves the marks below it with their lines, until the next
// format marks them anew; marks on removed lines go.
function moveWithEdit(indexes, transaction) {
  const shift = transaction.state.doc.lines - transaction.startState.doc.lines;
  if (shift === 0 || indexes.length === 0) return indexes;
  let first = transaction.startState.doc.length;
  transaction.changes.iterChangedRanges((fromA) => {
    first = Math.min(first, fromA);
  });
  const edited = transaction.startState.doc.lineAt(first).number - 1;
  const moved = [];
  for (const line of indexes) {
    if (line <= edited) moved.push(line);
    else if (line + shift > edited) moved.push(line + shift);
  }
  return Uint32Array.from(moved);
}

const changedLines = StateField.define({
  create: () => new Uint32Array(),
  update(indexes, transaction) {
    for (const effect of transaction.effects) {
      if (effect.is(setChangedLines)) return effect.value;
    }
    return transaction.docChanged ? moveWithEdit(indexes, transaction) : indexes;
  },
});

const marksChanged = (update) =>
  update.startState.field(changedLines) !== update.state.field(changedLines);

const changedLine = Decoration.line({ class: 'cm-changedLine' });

const lineBackgrounds = ViewPlugin.fromClass(
  class {
    constructor(view) {
      this.decorations = this.build(view);
    }

    update(update) {
      if (update.docChanged || update.viewportChanged || marksChanged(update))
        this.decorations = this.build(update.view);
    }

    build(view) {
      const indexes = view.state.field(changedLines);
      const doc = view.state.doc;
      const builder = new RangeSetBuilder();
      let next = 0; // lines before it are marked already
      for (const { from, to } of view.visibleRanges) {
        const last = doc.lineAt(to).number - 1;
        for (
          let k = firstAtOrAfter(indexes, Math.max(next, doc.lineAt(from).number - 1));
          k < indexes.length && indexes[k] <= last;
          ++k
        ) {
          if (indexes[k] >= doc.lines) break;
          const start = doc.line(indexes[k] + 1).from;
          builder.add(start, start, changedLine);
        }
        next = last + 1;
      }
      return builder.finish();
    }
  },
  { decorations: (plugin) => plugin.decorations },
);

class ChangeMarker extends GutterMarker {
  toDOM() {
    const mark = document.createElement('span');
    mark.textContent = '\u25b8';
    mark.setAttribute('aria-hidden', 'true');
    return mark;
  }
}
const changeMarker = new ChangeMarker();

const changeGutter = gutter({
  class: 'cm-changeGutter',
  lineMarker: (view, block) =>
    holds(view.state.field(changedLines), view.state.doc.lineAt(block.from).number - 1)
      ? changeMarker
      : null,
  lineMarkerChange: marksChanged,
  initialSpacer: () => changeMarker,
});

export const changedLineMarks = [changedLines, lineBackgrounds, changeGutter];
