// Drives Debian's chromium headless over the review site of a real airport
// (src/report/testdata/kden) and checks what a reviewer relies on: toggling
// a group hides exactly its lines, hover highlights, search finds a fix, a
// finding's link marks its point, no shown name overlaps another at any
// zoom, zooming in shows more names, no console error and no network
// request, and that an injected event handler does not run; and on a site
// with changes since OLD, that a procedure's head opens to its lines.
// Usage: node report.test.js SITE_DIR CHANGES_SITE_DIR
'use strict';
const path = require('path');
const {check, withChromium} = require('./chromium');

const site = path.resolve(process.argv[2]);
const changes = path.resolve(process.argv[3]);

withChromium(async (browser) => {
  const page = await browser.newPage();
  await page.setViewport({width: 1300, height: 1000});
  const errors = [];
  const requests = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('request', (r) => { if (!r.url().startsWith('file://')) requests.push(r.url()); });

  await page.goto('file://' + path.join(site, 'index.html'));
  const rows = await page.$$eval('#airports tbody tr', (r) => r.length);
  check(rows >= 1, 'index lists the airports (' + rows + ')');
  await page.type('#filter', 'kde');
  const filtered = await page.$eval('#shown', (s) => s.textContent);
  check(filtered === '1 of ' + rows + ' airports shown', 'the filter keeps KDEN (' + filtered + ')');
  await page.click('a[href="KDEN.html"]');
  await page.waitForSelector('#map');
  const lines = await page.$$eval('#map polyline[data-g]', (l) => l.length);
  check(lines >= 300, 'KDEN draws several hundred procedures (' + lines + ')');

  // Toggling a group hides exactly its lines, and showing it brings them back.
  await page.click('#g3');
  const hidden = await page.$$eval('#map polyline[data-g]', (ls) => ls
    .filter((l) => getComputedStyle(l).display === 'none').map((l) => l.dataset.g));
  const inGroup = await page.$$eval('#map polyline[data-g="3"]', (l) => l.length);
  check(hidden.length === inGroup && hidden.every((g) => g === '3'),
    'unticking a group hides exactly its ' + inGroup + ' lines');
  await page.click('#g3');
  const after = await page.$$eval('#map polyline[data-g]', (ls) =>
    ls.filter((l) => getComputedStyle(l).display === 'none').length);
  check(after === 0, 'ticking it again shows them all');

  // "only" shows the one group alone.
  await page.click('#groups li[data-g="5"] button.only');
  const shown = await page.$$eval('#map polyline[data-g]', (ls) => ls
    .filter((l) => getComputedStyle(l).display !== 'none').map((l) => l.dataset.g));
  check(shown.length > 0 && shown.every((g) => g === '5'), 'only shows the group alone');
  await page.click('#show-all');

  // A group's runways and transitions list, opened, names each of its lines
  // with its file and line, and arrows mark the lines' directions.
  await page.click('#groups li[data-g="3"] summary');
  // The list is filled on the toggle event, which comes after the click.
  await page.waitForFunction(() =>
    document.querySelector('#groups li[data-g="3"] details li') !== null,
  { timeout: 2000 }).catch(() => {});
  const listed = await page.$$eval('#groups li[data-g="3"] details li', (ls) =>
    ls.map((l) => l.textContent));
  const titles = await page.$$eval('#map polyline[data-g="3"] title', (ts) =>
    ts.map((t) => t.textContent));
  check(listed.length === titles.length &&
    listed.every((l, i) => titles[i].includes(l.replace(/ (\S+:\d+)$/, ' ($1)'))),
  'the group lists its ' + listed.length + ' runways and transitions');
  const arrows = await page.$eval('#map polyline[data-g="3"]', (l) =>
    getComputedStyle(l).markerEnd);
  check(arrows.includes('arrow-'), 'lines carry direction arrows (' + arrows + ')');

  // Hover highlights the group's lines.
  await page.hover('#groups li[data-g="2"] label');
  const lit = await page.$$eval('#map polyline.hl', (ls) => ls.map((l) => l.dataset.g));
  const dimmed = await page.$eval('#map', (m) => m.classList.contains('dim'));
  check(lit.length > 0 && lit.every((g) => g === '2') && dimmed, 'hover highlights the group');
  await page.mouse.move(5, 5);

  // Search finds a fix by name.
  const fix = await page.$eval('#map circle[data-name]', (c) => c.dataset.name);
  await page.type('#search', fix.toLowerCase());
  const found = await page.$$eval('#map circle.focus', (cs) => cs.map((c) => c.dataset.name));
  const said = await page.$eval('#search-result', (p) => p.textContent);
  check(found.includes(fix) && said.includes(fix), 'search finds the fix ' + fix);

  // No shown text of the map (names, range ring labels, the scale bar's
  // length, the north mark) overlaps another, measured as the browser draws
  // them, at the map's own scale and zoomed in, where more names are shown.
  // Gives the overlaps, each as "text over text", and the names shown.
  const shownNames = () => page.$$eval('#map text', (ts) => {
    const shown = ts.filter((t) => getComputedStyle(t).display !== 'none')
      .map((t) => ({text: t.textContent, box: t.getBoundingClientRect(),
        name: t.classList.contains('label')}));
    const overlaps = [];
    for (let i = 0; i < shown.length; i++) {
      for (let j = i + 1; j < shown.length; j++) {
        const a = shown[i].box, b = shown[j].box;
        if (a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
            a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5) {
          overlaps.push(shown[i].text + ' over ' + shown[j].text);
        }
      }
    }
    return [overlaps, shown.filter((t) => t.name).length, shown.length];
  });
  const dotWidth = () => page.$eval('#map circle.pt', (c) => c.getBoundingClientRect().width);
  const atOne = await shownNames();
  check(atOne[0].length === 0, 'no text of the map overlaps another (' + atOne[1] +
    ' names placed, ' + atOne[2] + ' texts) ' + atOne[0].join(', '));
  const dotAtOne = await dotWidth();
  let namesShown = atOne[1];
  for (const zoom of [2, 4]) {
    await page.click('#zoom-in');
    const names = await shownNames();
    check(names[0].length === 0 && names[1] > namesShown,
      'zoomed ' + zoom + 'x: ' + names[1] + ' names shown, no text overlapping ' +
      names[0].join(', '));
    namesShown = names[1];
  }
  const dotZoomed = await dotWidth();
  check(Math.abs(dotZoomed - dotAtOne) < 1,
    'dots keep their size zoomed in (' + dotAtOne.toFixed(1) + ', ' + dotZoomed.toFixed(1) + ' px)');
  const viewBefore = await page.$eval('#map', (m) => m.getAttribute('viewBox'));
  await page.$eval('#map', (m) => m.focus());  // the map takes the focus, as Tab gives it
  await page.keyboard.press('ArrowRight');
  const viewAfter = await page.$eval('#map', (m) => m.getAttribute('viewBox'));
  check(Number(viewAfter.split(' ')[0]) > Number(viewBefore.split(' ')[0]),
    'arrow keys move the zoomed map (' + viewBefore + ' -> ' + viewAfter + ')');
  await page.click('#zoom-whole');
  const whole = await shownNames();
  const view = await page.$eval('#map', (m) => m.getAttribute('viewBox'));
  check(whole[1] === atOne[1] && view === '0 0 800 800', 'whole map again (' + view + ')');

  // A finding's link marks its point: a page of a tree with one.
  await page.goto('file://' + path.join(site, 'KFND.html'));
  const link = await page.$eval('#findings a[data-point]', (a) => a.dataset.point);
  await page.click('#findings a[data-point]');
  const marked = await page.$eval('#' + link, (c) => c.classList.contains('focus'));
  check(marked, 'a finding links to its point (' + link + ')');

  // The changes since OLD by procedure: a head opens on a click to its lines.
  await page.goto('file://' + path.join(changes, 'KDEN.html'));
  const head = '#changes li.procedure details';
  const folded = await page.$eval(head, (d) => !d.open && !d.querySelector('li').checkVisibility());
  await page.click(head + ' summary');
  const unfolded = await page.$eval(head, (d) => ({
    open: d.open,
    head: d.querySelector('summary').textContent,
    lines: [...d.querySelectorAll('ul li')].filter((li) => li.checkVisibility()).length,
  }));
  check(folded && unfolded.open && unfolded.lines === 16 &&
    unfolded.head.startsWith('renumbered SID "CONNR6" -> "CONNR7": kept 16'),
    'a folded procedure opens on a click to its lines (' + unfolded.head + ', ' +
    unfolded.lines + ' lines)');

  check(errors.length === 0, 'no console error ' + JSON.stringify(errors));
  check(requests.length === 0, 'no network request ' + JSON.stringify(requests));

  // Event handler attributes put into a page, as an escaping slip would put
  // them, do not run under the page's policy; the same put into a page
  // without it do, so the handlers are sound. (The page's own script ran
  // throughout the checks above.)
  const inject = () => new Promise((resolve) => {
    const blocked = [];
    document.addEventListener('securitypolicyviolation', (e) => blocked.push(e.violatedDirective));
    document.body.insertAdjacentHTML('beforeend',
      '<img src="data:," onerror="document.title=\'onerror ran\'">' +
      '<button id="injected" onclick="document.body.dataset.ran=1">x</button>');
    document.getElementById('injected').click();
    setTimeout(() => resolve({title: document.title, clicked: document.body.dataset.ran === '1',
      blocked: blocked}), 500);
  });
  const control = await browser.newPage();
  await control.setContent('<!DOCTYPE html><title>control</title><body></body>');
  const unguarded = await control.evaluate(inject);
  check(unguarded.title === 'onerror ran' && unguarded.clicked,
    'without the policy the injected handlers run');
  await control.close();
  const guarded = await page.evaluate(inject);
  check(guarded.title !== 'onerror ran' && !guarded.clicked && guarded.blocked.length === 2,
    'the page\'s policy blocks the injected onerror and onclick (' + guarded.blocked.join(', ') + ')');
});
