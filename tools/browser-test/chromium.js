// What every browser check shares: Debian's chromium headless in a profile
// of its own, removed afterwards, and the "ok"/"FAIL" lines with the exit
// status they add up to.
'use strict';
const path = require('path');
const fs = require('fs');
const os = require('os');
const puppeteer = require('puppeteer-core');

let failures = 0;

function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

// Runs `body(browser)` in a fresh headless chromium, then ends the process:
// status 1 when a check failed or the body threw.
function withChromium(body) {
  (async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sidstar-chromium-'));
    const browser = await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run',
        '--user-data-dir=' + profile],
    });
    try {
      await body(browser);
    } finally {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
    process.exit(failures ? 1 : 0);
  })().catch((e) => { console.error(e); process.exit(1); });
}

module.exports = {check, withChromium};
