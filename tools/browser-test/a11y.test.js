// Runs axe-core's WCAG 2.1 A and AA rules over the review site of a real
// airport in Debian's chromium: the index, an airport page, and the page of
// an airport with changes since OLD, each with its groups opened too, since
// the lists a reviewer opens are part of what must be readable.
// Usage: node a11y.test.js SITE_DIR CHANGES_SITE_DIR
'use strict';
const path = require('path');
const {check, withChromium} = require('./chromium');

const axeSource = require.resolve('axe-core/axe.min.js');
const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

async function violations(page, url) {
  await page.goto(url);
  await page.addScriptTag({path: axeSource});
  return page.evaluate(async (tags) => {
    const result = await window.axe.run(document, {runOnly: {type: 'tag', values: tags}});
    return result.violations.map((v) => v.id + ' (' + v.nodes.length + '): ' +
      v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', '));
  }, tags);
}

async function openEveryGroup(page) {
  await page.$$eval('details', (ds) => ds.forEach((d) => { d.open = true; }));
}

withChromium(async (browser) => {
  const page = await browser.newPage();
  // The pages allow only their own scripts by digest; axe is the test's.
  await page.setBypassCSP(true);
  await page.setViewport({width: 1300, height: 1000});
  const pages = [
    ['the index', path.join(path.resolve(process.argv[2]), 'index.html'), false],
    ['an airport page', path.join(path.resolve(process.argv[2]), 'KDEN.html'), true],
    ['a page with changes', path.join(path.resolve(process.argv[3]), 'KDEN.html'), true],
  ];
  for (const [what, file, opened] of pages) {
    let found = await violations(page, 'file://' + file);
    if (opened) {
      await openEveryGroup(page);
      found = found.concat(await page.evaluate(async (tags) => {
        const result = await window.axe.run(document, {runOnly: {type: 'tag', values: tags}});
        return result.violations.map((v) => v.id + ' (' + v.nodes.length + ' opened)');
      }, tags));
    }
    check(found.length === 0, what + ' breaks no WCAG 2.1 A or AA rule' +
      (found.length ? ': ' + found.join('; ') : ''));
  }
});
