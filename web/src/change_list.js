// The lines whose indentation the last format changes, as the engine lists them: three numbers
// a line (its index from 0, its spaces, the spaces formatting gives it), in line order.
export class ChangeList {
  constructor() {
    this.numbers = new Uint32Array();
  }

  set(numbers) {
    this.numbers = numbers;
  }

  get count() {
    return this.numbers.length / 3;
  }

  at(k) {
    const n = this.numbers;
    return { line: n[3 * k], spaces: n[3 * k + 1], wantedSpaces: n[3 * k + 2] };
  }

  lineIndexes() {
    const indexes = new Uint32Array(this.count);
    for (let k = 0; k < indexes.length; ++k) indexes[k] = this.numbers[3 * k];
    return indexes;
  }

  // The first change after line `from` (step 1) or the last before it (step -1), going round
  // past either end; nothing when there is no change.
  step(step, from) {
    const count = this.count;
    if (count === 0) return null;
    // The first change at or after `from`, by binary search.
    let low = 0;
    let high = count;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (this.numbers[3 * middle] < from) low = middle + 1;
      else high = middle;
    }
    let k;
    if (step > 0) k = low < count && this.numbers[3 * low] === from ? low + 1 : low;
    else k = low - 1;
    return this.at((k + count) % count);
  }
}
