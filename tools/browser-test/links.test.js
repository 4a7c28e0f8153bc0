// Follows every link of a review site in Debian's chromium headless: each
// link of the index reaches its airport's page, whatever bytes the page's
// file name holds ('#', '?', '%', ':', UTF-8), and each page's link leads
// back to the index. Usage: node links.test.js SITE_DIR EXPECTED_LINKS
'use strict';
const path = require('path');
const {check, withChromium} = require('./chromium');

const site = path.resolve(process.argv[2]);
const expected = Number(process.argv[3]);

// Clicks `selector` and waits for the page it leads to; the page's
// address, or the error that the browser gave instead.
async function follow(page, selector) {
  try {
    const [response] = await Promise.all([
      page.waitForNavigation({timeout: 5000}),
      page.click(selector),
    ]);
    return {url: page.url(), ok: response === null || response.ok()};
  } catch (e) {
    return {url: page.url(), ok: false, error: String(e)};
  }
}

withChromium(async (browser) => {
  const page = await browser.newPage();
  const failed = [];
  page.on('requestfailed', (r) => failed.push(r.url() + ' ' + r.failure().errorText));
  const index = 'file://' + path.join(site, 'index.html');
  await page.goto(index);
  const links = await page.$$eval('#airports tbody a', (as) =>
    as.map((a) => ({href: a.getAttribute('href'), key: a.textContent})));
  check(links.length === expected, 'the index links ' + links.length + ' airports');
  for (let i = 0; i < links.length; i++) {
    await page.goto(index);
    const went = await follow(page, '#airports tbody tr:nth-child(' + (i + 1) + ') a');
    const heading = went.ok ? await page.$eval('h1', (h) => h.textContent).catch(() => null) : null;
    const title = await page.title();
    check(went.ok && heading === links[i].key && title.startsWith(links[i].key),
      'link ' + links[i].href + ' reaches the page of ' + links[i].key +
      (went.ok ? '' : ' (' + (went.error || went.url) + ')'));
    if (!went.ok) continue;
    const back = await follow(page, 'a[href="index.html"]');
    check(back.ok && back.url === index, 'and its page links back to the index');
  }
  check(failed.length === 0, 'no request failed ' + JSON.stringify(failed));
});
