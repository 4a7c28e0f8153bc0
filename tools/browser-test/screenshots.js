// Takes the screenshots of docs/report.md with headless Chromium. Usage:
// node screenshots.js OUT_DIR SHOT...  where each SHOT is
// FILE.png=PAGE.html[,zoom=N][,width=W][,height=H]: the page, zoomed in N
// times with its + button, at that window size.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

(async () => {
  const out = path.resolve(process.argv[2]);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sidstar-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--user-data-dir=' + profile],
  });
  try {
    for (const shot of process.argv.slice(3)) {
      const file = shot.slice(0, shot.indexOf('='));
      const [pageFile, ...options] = shot.slice(shot.indexOf('=') + 1).split(',');
      const option = (name, fallback) => {
        const found = options.find((o) => o.startsWith(name + '='));
        return found ? Number(found.slice(name.length + 1)) : fallback;
      };
      const page = await browser.newPage();
      await page.setViewport({width: option('width', 1300), height: option('height', 1000)});
      await page.goto('file://' + path.resolve(pageFile));
      for (let i = 0; i < option('zoom', 0); i++) await page.click('#zoom-in');
      await page.mouse.move(0, 0);
      await page.screenshot({path: path.join(out, file)});
      await page.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
})().catch((e) => { console.error(e); process.exit(1); });
