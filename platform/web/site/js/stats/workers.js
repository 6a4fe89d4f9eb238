// The statistics page's workers (stats-worker.js), one per core as the
// browser tells them (navigator.hardwareConcurrency, at most 8), or as
// many as ?workers=N asks. A run of a letter: every worker starts it, each
// rolls every n-th block of hoards, from its own number on, and the first
// one merges the others' tallies into its own and gives the figures.
import { addressParameter } from '../page.js';

const MOST_WORKERS = 8;

export function workerCount() {
  const asked = Number(addressParameter('workers'));
  const wanted = Number.isInteger(asked) && asked >= 1 ? asked
    : navigator.hardwareConcurrency || 1;
  return Math.min(Math.max(1, wanted), MOST_WORKERS);
}

// One worker: one answer to each question, its progress told meanwhile.
class StatsWorker {
  constructor(onProgress) {
    this.worker = new Worker('stats-worker.js', { type: 'module' });
    this.onProgress = onProgress;
    this.answer = null;
    this.ready = new Promise((resolve) => { this.readied = resolve; });
    this.worker.onmessage = (event) => this.heard(event.data);
  }

  heard(message) {
    if (message.ready) {
      this.readied(message.ready);
    } else if (message.progress) {
      this.onProgress(this, message.progress.hoards);
    } else if (this.answer) {
      const answer = this.answer;
      this.answer = null;
      answer(message);
    }
  }

  ask(question, transfer = []) {
    return new Promise((resolve) => {
      this.answer = resolve;
      this.worker.postMessage(question, transfer);
    });
  }

  stop() {
    this.worker.terminate();
  }
}

// The workers of the page; onProgress(hoards) is told the hoards rolled
// of the letter under way, over all workers.
export class StatsWorkers {
  constructor(count, onProgress) {
    this.rolled = new Map();
    const told = (worker, hoards) => {
      this.rolled.set(worker, hoards);
      let sum = 0;
      for (const each of this.rolled.values()) sum += each;
      onProgress(sum);
    };
    this.workers = Array.from({ length: count }, () => new StatsWorker(told));
    // What the first one found of the saved folder (each finds the same).
    this.ready = Promise.all(this.workers.map((worker) => worker.ready))
      .then((found) => found[0]);
  }

  get count() {
    return this.workers.length;
  }

  // The figures of one letter: {json, labels}, or {failure}.
  async rollLetter(run) {
    this.rolled.clear();
    const started = await Promise.all(this.workers.map((worker) => worker.ask({ start: run })));
    const failed = started.find((answer) => answer.failure);
    if (failed) return failed;
    const step = this.workers.length;
    await Promise.all(this.workers.map((worker, first) => worker.ask({ roll: { first, step } })));
    const [merger, ...others] = this.workers;
    const tallies = [];
    for (const worker of others) tallies.push((await worker.ask({ tally: true })).tally);
    const merged = await merger.ask({ merge: tallies }, tallies);
    return merged.failure ? merged : merged.figures;
  }

  stop() {
    for (const worker of this.workers) worker.stop();
  }
}
