// Offline use: the service worker (sw.js, beside the pages, so that it
// serves the whole site) keeps every file of the site after one visit. A new
// build's worker waits until no page of the old one is open, so that a page
// never mixes the files of two builds; the bar offers to start it at once.
//
// <html data-offline="ready"> once this page is in the hands of a worker
// that has kept the site's files (activated, and the page's controller):
// from then on the site loads with no server. Tests wait for it.
import { element } from './page.js';

function offerTheNewBuild(registration) {
  const waiting = registration.waiting;
  if (!waiting || !navigator.serviceWorker.controller) return;
  const offer = element('update');
  offer.hidden = false;
  // Started again once the new build's worker is activated, not as soon as
  // it takes the page: WebKit never tells a page that loads while its
  // worker is activating that the worker has become active.
  element('update-now').onclick = () => {
    waiting.addEventListener('statechange', () => {
      if (waiting.state === 'activated') location.reload();
    });
    waiting.postMessage('take over');
  };
}

// Marks the page ready for offline use once its controller is activated.
function watchController() {
  const note = () => {
    const controller = navigator.serviceWorker.controller;
    if (!controller) return;
    if (controller.state === 'activated') {
      document.documentElement.dataset.offline = 'ready';
    } else {
      controller.addEventListener('statechange', note, { once: true });
    }
  };
  navigator.serviceWorker.addEventListener('controllerchange', note);
  note();
}

async function register() {
  const registration = await navigator.serviceWorker.register('sw.js');
  offerTheNewBuild(registration);
  registration.addEventListener('updatefound', () => {
    const installing = registration.installing;
    installing.addEventListener('statechange', () => {
      if (installing.state === 'installed') offerTheNewBuild(registration);
    });
  });
}

// Only where the browser allows one: a secure context (https, or this
// machine's own http://127.0.0.1). Nothing waits for the registration: a
// browser may take long to start its worker (WebKit on a loaded machine),
// and the program's keys never depend on it; data-offline says when the
// site is kept.
export function setUpOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  watchController();
  // After the page's own files, which the worker then fetches once more.
  const start = () => register().catch(() => {
    // No worker (a browser that refuses one): the site works online as ever.
  });
  if (document.readyState === 'complete') {
    start();
  } else {
    window.addEventListener('load', start, { once: true });
  }
}
