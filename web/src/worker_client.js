// The page's side of the engine's worker. The worker's script is part of the page's own
// (TABROSA_WORKER_SOURCE, put there by the build) and starts from a blob, so the page needs no
// server: a worker script of its own could not be loaded from file://.
//
// Requests are answered in order. A worker that fails, or is stopped because it takes too long,
// is replaced by a new one; the requests it held are answered with `failed`.
/* global TABROSA_WORKER_SOURCE */

export class WorkerClient {
  constructor({ onReady, onNoStart } = {}) {
    this.onReady = onReady || (() => {});
    this.onNoStart = onNoStart || (() => {});
    this.url = URL.createObjectURL(new Blob([TABROSA_WORKER_SOURCE], { type: 'text/javascript' }));
    this.nextId = 1;
    this.pending = new Map();
    this.start();
  }

  start() {
    this.ready = false;
    this.worker = new Worker(this.url, { name: 'tabrosa-engine' });
    this.worker.onmessage = ({ data }) => this.answer(data);
    this.worker.onerror = (event) => {
      event.preventDefault();
      this.failed(event.message || 'the engine stopped');
    };
  }

  // A worker that fails once it has started is replaced; one that cannot start would fail
  // again, so the page is told instead.
  failed(reason) {
    if (this.ready) {
      this.restart(reason);
    } else {
      this.worker.terminate();
      this.onNoStart(reason);
    }
  }

  answer(data) {
    if (data.ready) {
      this.ready = true;
      this.onReady();
      return;
    }
    if (data.id === undefined) {
      this.failed(data.failed);
      return;
    }
    const request = this.pending.get(data.id);
    this.pending.delete(data.id);
    if (data.failed !== undefined) {
      request?.resolve({ failed: data.failed });
      this.restart(data.failed);
    } else {
      request?.resolve(data);
    }
  }

  // Sends `op` with `payload`; resolves with the worker's answer, or { failed } when the worker
  // failed or was stopped before it answered.
  request(op, payload = {}, transfer = []) {
    const id = this.nextId++;
    return new Promise((resolve) => {
      this.pending.set(id, { resolve });
      this.worker.postMessage({ id, op, ...payload }, transfer);
    });
  }

  get busy() {
    return this.pending.size > 0;
  }

  // Ends the worker and whatever it is doing, and starts a fresh one.
  restart(reason) {
    this.worker.terminate();
    const requests = [...this.pending.values()];
    this.pending.clear();
    for (const request of requests) request.resolve({ failed: reason, stopped: true });
    this.start();
  }
}
