// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition as a school deploys it: a new version copied over the old on a plain
// static server, in Chromium and Firefox ESR; a page that cannot start; the one-file page;
// the test server's answers; the zip and the precompressed copies.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cp, mkdtemp, readdir, readFile, rm, stat, utimes, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { serve } from '../serve.mjs';
import { stampSite } from '../stamp_site.mjs';
import { launchBrowser, openProgram, site, startBrowser } from './browser.mjs';
import { answer, closeBox, crossing, openBox, state } from './program.mjs';
import { startStaticServer } from './static_servers.mjs';

const kTemplate = new URL('../site/sw.js', import.meta.url).pathname;
const kDay = 24 * 60 * 60 * 1000;

// The files the built worker keeps, the page first, and the teacher's.
async function keptFiles() {
  const worker = await readFile(join(site, 'sw.js'), 'utf8');
  const list = (name) => JSON.parse(new RegExp(`^const ${name} = (.*);$`, 'm').exec(worker)[1])
    .map(([file]) => (file === './' ? 'index.html' : file));
  return { pupil: list('FILES'), teacher: list('TEACHER_FILES') };
}

// A WebAssembly custom section named "deployed" holding `text`, valid at a module's end.
function customSection(text) {
  const name = Buffer.from('deployed');
  const payload = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(text)]);
  return Buffer.concat([Buffer.from([0, payload.length]), payload]);
}

// Each file of the built site marked "deployed-<version>" where the page shows what it
// loaded, and the site stamped for them as the build stamps it; the site's precompressed
// copies left out (the servers here are not told of them).
async function writeVersion(folder, version, files) {
  await cp(site, folder, { recursive: true, filter: (path) => !/\.(gz|br)$/.test(path) });
  const mark = `deployed-${version}`;
  for (const file of files.pupil) {
    const path = join(folder, file);
    const body = await readFile(path);
    let marked;
    if (file.endsWith('.js')) marked = `${body}\n;(globalThis.deployed ??= {})[${JSON.stringify(file)}] = '${mark}';\n`;
    else if (file === 'index.html') marked = `${body}`.replace('<head>', `<head>\n<meta name="deployed" content="${mark}">`);
    else if (file.endsWith('.css')) marked = `${body}\n:root { --deployed: "${mark}"; }\n`;
    else if (file.endsWith('.wasm')) marked = Buffer.concat([body, customSection(mark)]);
    else if (file.endsWith('.svg')) marked = `${body}<!-- ${mark} -->\n`;
    else if (file.endsWith('.webmanifest')) marked = JSON.stringify({ ...JSON.parse(body), deployed: mark });
    else throw new Error(`no way to mark ${file}`);
    await writeFile(path, marked);
  }
  stampSite(kTemplate, folder, files.pupil, files.teacher);
}

// Dates every file as an archive unpacked leaves them: as they were when it was made.
async function dateAll(folder, daysAgo) {
  const when = new Date(Date.now() - daysAgo * kDay);
  for (const entry of await readdir(folder, { recursive: true, withFileTypes: true })) {
    if (entry.isFile()) await utimes(join(entry.parentPath ?? entry.path, entry.name), when, when);
  }
}

// What one visit shows: the version of every file the page loaded, as the page holds them.
// Set before the page's own scripts: notes the program's custom section as it is compiled.
function noteProgram() {
  const note = (result) => {
    const [section] = WebAssembly.Module.customSections(result.module, 'deployed');
    window.deployedProgram = section ? new TextDecoder().decode(section) : 'unmarked';
    return result;
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(note);
  }
}

// A pupil's visit: the page open until the browser has asked the server for sw.js (its own
// check for a new version, a second or so after the page opens), and until it keeps the
// version that the server has, with no other worker installing or waiting. (Under a load
// average of 15, Chromium's new worker now and then stays activating for 30 s or more:
// docs/web.md, "New versions".)
async function visit(browser, http, served) {
  const [, version] = /^const VERSION = '([^']+)';$/m.exec(await readFile(join(served, 'sw.js'), 'utf8'));
  const checks = async () => (await http.asked()).filter((path) => path === '/sw.js').length;
  const checked = await checks();
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(noteProgram);
  await page.goto(http.url);
  await page.waitForSelector('html[data-ready]');
  const shown = await page.evaluate(() => ({
    'index.html': document.querySelector('meta[name="deployed"]')?.content ?? 'unmarked',
    'vorlane.css': getComputedStyle(document.documentElement).getPropertyValue('--deployed').trim().replace(/"/g, ''),
    'vorlane.wasm': window.deployedProgram,
    ...globalThis.deployed,
  }));
  for (let waited = 0; (await checks()) === checked; waited += 50) {
    if (waited > 10_000) throw new Error('the browser did not check for a new worker');
    await new Promise((done) => setTimeout(done, 50));
  }
  await page.evaluate(async (version) => {
    const registration = await navigator.serviceWorker.ready;
    const settled = async () => !registration.installing && !registration.waiting &&
      registration.active.state === 'activated' && (await caches.keys()).includes(version);
    for (let waited = 0; !(await settled()); waited += 50) {
      if (waited > 60_000) {
        const workers = [registration.installing, registration.waiting, registration.active].map((worker) => worker?.state);
        throw new Error(`${version} is not kept: caches ${(await caches.keys()).join(' ')}, workers ${workers.join('/')}`);
      }
      await new Promise((done) => setTimeout(done, 50));
    }
  }, version);
  // What the worker keeps now: each pupil's cache, each file with the versions in it.
  const kept = await page.evaluate(async () => {
    const caches_ = {};
    for (const name of (await caches.keys()).filter((key) => !key.includes('teacher'))) {
      const cache = await caches.open(name);
      caches_[name] = {};
      for (const request of await cache.keys()) {
        const text = new TextDecoder('latin1').decode(await (await cache.match(request)).arrayBuffer());
        caches_[name][new URL(request.url).pathname] = [...new Set(text.match(/deployed-v\d/g))].join(' ');
      }
    }
    return caches_;
  });
  await page.close();
  return { shown, kept };
}

const only = (versions) => [...new Set(Object.values(versions))];

describe('a new version copied over the old on a plain static server', () => {
  let files;
  let work;
  before(async () => {
    files = await keptFiles();
    work = await mkdtemp(join(tmpdir(), 'vorlane-deploy-'));
    for (const version of ['v1', 'v2']) await writeVersion(join(work, version), version, files);
  });
  after(async () => {
    if (work) await rm(work, { recursive: true, force: true });
  });

  // Days ago that v1 and v2 were made: the new one newer, or older (a server that goes by
  // dates then says "not modified" to a browser that has v1).
  const kDates = [{ v1: 40, v2: 30, name: 'dated later' }, { v1: 30, v2: 40, name: 'dated earlier' }];
  for (const [server, browserName, dates] of ['python', 'nginx'].flatMap((server) => ['Chromium', 'Firefox ESR']
    .flatMap((browserName) => kDates.map((dates) => [server, browserName, dates])))) {
    test(`${browserName} from ${server}, v2 ${dates.name}: v2 by the second visit, never a mix`, async () => {
      const served = await mkdtemp(join(work, 'served-'));
      await cp(join(work, 'v1'), served, { recursive: true });
      await dateAll(served, dates.v1);
      const http = await startStaticServer(server, served);
      const { browser, profile } = await launchBrowser({ firefox: browserName === 'Firefox ESR' });
      try {
        const first = await visit(browser, http, served);
        // v2 unpacked over v1, its files dated as made.
        await cp(join(work, 'v2'), served, { recursive: true });
        await dateAll(served, dates.v2);
        const second = await visit(browser, http, served);
        const third = await visit(browser, http, served);
        const visits = [first, second, third];
        assert.deepEqual(visits.map(({ shown }) => only(shown)), [['deployed-v1'], ['deployed-v1'], ['deployed-v2']],
          JSON.stringify(visits.map(({ shown }) => shown)));
        assert.equal(Object.keys(first.shown).length, files.pupil.length - 2, 'every file but the icon and manifest');
        // Each time one cache, holding every file of one version.
        const kept = visits.map((one) => Object.values(one.kept));
        assert.deepEqual(kept.map((caches) => caches.length), [1, 1, 1], JSON.stringify(kept));
        for (const [at, version] of [[0, 'v1'], [1, 'v2'], [2, 'v2']]) {
          const [cache] = kept[at];
          assert.equal(Object.keys(cache).length, files.pupil.length, JSON.stringify(cache));
          assert.deepEqual(only(cache), [`deployed-${version}`], JSON.stringify(cache));
        }
      } finally {
        await browser.close();
        await rm(profile, { recursive: true, force: true });
        await http.close();
      }
    });
  }
});

describe('a page that cannot start says why', () => {
  let chromium;
  let withoutProgram;
  let missing;
  before(async () => {
    chromium = await startBrowser();
    withoutProgram = await mkdtemp(join(tmpdir(), 'vorlane-no-program-'));
    await cp(site, withoutProgram, { recursive: true, filter: (path) => !path.includes('vorlane.wasm') });
    missing = await serve(withoutProgram);
  });
  after(async () => {
    missing?.close();
    await chromium?.close();
    if (withoutProgram) await rm(withoutProgram, { recursive: true, force: true });
  });

  const kCauses = [
    { name: 'it starts', cause: undefined },
    { name: 'opened from a file', from: 'file', cause: 'file', says: /^Vorlane cannot start from a file .* web server .* vorlane\.html\.$/ },
    { name: 'vorlane.wasm missing', from: 'missing', cause: 'missing', says: /^Vorlane cannot start: its program, vorlane\.wasm, is not on the server\./ },
    { name: 'vorlane.wasm refused', answer: { status: 403, body: 'Forbidden' }, cause: 'refused', says: /the server refused its program, vorlane\.wasm \(HTTP 403\)\./ },
    { name: 'a filter\'s page for vorlane.wasm', answer: { status: 200, contentType: 'text/html', body: '<p>Blocked</p>' }, cause: 'blocked', says: /vorlane\.wasm, was blocked or changed on the way\./ },
    { name: 'vorlane.wasm cut off', answer: 'abort', cause: 'blocked', says: /vorlane\.wasm, was blocked or changed on the way\./ },
    { name: 'no WebAssembly exceptions', before: () => { delete WebAssembly.Tag; delete WebAssembly.Exception; }, cause: 'exceptions', says: /^Vorlane cannot start in this browser: its WebAssembly lacks exceptions\. .*Firefox 100/ },
    { name: 'no WebAssembly', before: () => { delete globalThis.WebAssembly; }, cause: 'webassembly', says: /^Vorlane cannot start in this browser: it has no WebAssembly\./ },
  ];
  for (const row of kCauses) {
    test(row.name, async () => {
      const context = await chromium.browser.createBrowserContext();
      try {
        const page = await context.newPage();
        if (row.before) await page.evaluateOnNewDocument(row.before);
        if (row.answer) {
          await page.setRequestInterception(true);
          page.on('request', (request) => {
            if (!request.url().endsWith('/vorlane.wasm')) request.continue();
            else if (row.answer === 'abort') request.abort();
            else request.respond(row.answer);
          });
        }
        const url = { file: `file://${site}index.html`, missing: `http://127.0.0.1:${missing.address().port}/` }[row.from];
        await page.goto(url ?? chromium.url);
        await page.waitForSelector(row.cause ? 'html[data-cannot-start]' : 'html[data-ready]');
        const shown = await page.evaluate(() => ({
          cause: document.documentElement.dataset.cannotStart,
          line: document.getElementById('cannotStart')?.textContent,
          role: document.getElementById('cannotStart')?.getAttribute('role'),
          first: document.body.firstElementChild.id,
          inert: document.getElementById('Form1').inert,
          feedback: document.getElementById('lFeedback').textContent,
        }));
        assert.equal(shown.cause, row.cause);
        if (!row.cause) {
          assert.deepEqual([shown.line, shown.inert, shown.feedback], [undefined, false, 'Welcome!']);
          return;
        }
        assert.match(shown.line, row.says);
        assert.deepEqual([shown.role, shown.first, shown.inert], ['alert', 'cannotStart', true]);
        // No control takes a click or a key.
        await page.click('#eGuessX');
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.getElementById('Form1').contains(document.activeElement)), false);
      } finally {
        await context.close();
      }
    });
  }
});

describe('the one-file page', () => {
  test('opened from a file, it plays an exercise, and asks for nothing else', async () => {
    const onefile = new URL('../../build-web/vorlane.html', import.meta.url).href;
    const { browser, profile } = await launchBrowser();
    try {
      const page = await browser.newPage();
      const problems = [];
      page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warn') problems.push(message.text());
      });
      page.on('pageerror', (error) => problems.push(String(error)));
      page.on('request', (request) => {
        if (request.url() !== onefile && !request.url().startsWith('data:')) problems.push(`asked: ${request.url()}`);
      });
      await page.goto(onefile);
      await page.waitForSelector('html[data-ready]');
      const point = await crossing(page);
      assert.ok(point, 'the angles of a crossing point are shown');
      await answer(page, `${point.x + 3}`, `${point.y + 4}`);
      await page.click('#buCheckAns');
      assert.equal((await state(page)).feedback, 'You are within 5.0 of the answer');
      await answer(page, `${point.x}`, `${point.y}`);
      await page.click('#buCheckAns');
      assert.equal((await openBox(page)).text, '"Right" refers to done right on first attempt!');
      await closeBox(page, 'Enter');
      const now = await state(page);
      assert.deepEqual([now.feedback, now.scores, now.focus], ['Right! Well Done!!', '1/0/0', 'buNext']);
      assert.equal(await page.$('#cannotStart'), null);
      assert.deepEqual(problems, []);
    } finally {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    }
  });
});

// An answer as it comes, not decoded.
const ask = (url, method, encodings) => new Promise((done, failed) => {
  const headers = encodings ? { 'Accept-Encoding': encodings } : {};
  request(url, { method, headers }, (response) => {
    const parts = [];
    response.on('data', (part) => parts.push(part));
    response.on('end', () => done({ response, body: Buffer.concat(parts) }));
  }).on('error', failed).end();
});

describe('web/serve.mjs', () => {
  const decoded = { br: brotliDecompressSync, gzip: gunzipSync, none: (body) => body };
  const kRows = [
    { name: 'HEAD gives the headers only', method: 'HEAD', path: 'index.html', status: 200, encoding: 'none' },
    { name: 'HEAD of no such file', method: 'HEAD', path: 'nothing.js', status: 404 },
    { name: 'GET as it is', method: 'GET', path: 'vorlane.wasm', accepts: 'gzip, deflate, br', status: 200, encoding: 'none' },
    { name: 'GET brotli', method: 'GET', path: 'vorlane.wasm', accepts: 'gzip, deflate, br', precompressed: true, status: 200, encoding: 'br' },
    { name: 'GET gzip where brotli is not taken', method: 'GET', path: 'page.js', accepts: 'gzip;q=1.0, identity', precompressed: true, status: 200, encoding: 'gzip' },
    { name: 'GET as it is where neither is taken', method: 'GET', path: 'vorlane.css', precompressed: true, status: 200, encoding: 'none' },
    { name: 'POST refused', method: 'POST', path: 'index.html', status: 404 },
  ];
  for (const row of kRows) {
    test(row.name, async () => {
      const server = await serve(site, 0, { precompressed: row.precompressed });
      try {
        const { response, body } = await ask(`http://127.0.0.1:${server.address().port}/${row.path}`, row.method, row.accepts);
        assert.equal(response.statusCode, row.status);
        if (row.status !== 200) return;
        const file = await readFile(join(site, row.path));
        assert.equal(response.headers['content-encoding'] ?? 'none', row.encoding);
        if (row.method === 'HEAD') {
          assert.deepEqual([body.length, Number(response.headers['content-length'])], [0, file.length]);
          assert.equal(response.headers['content-type'], 'text/html; charset=utf-8');
        } else {
          assert.equal(Number(response.headers['content-length']), body.length);
          assert.ok(decoded[row.encoding](body).equals(file), 'the file, once decoded');
        }
      } finally {
        server.close();
      }
    });
  }
});

describe('the build for a technician', () => {
  test('the zip holds every file of the site, precompressed copies included, in vorlane/', async () => {
    const zipped = execFileSync('unzip', ['-Z1', new URL('../../build-web/vorlane-site.zip', import.meta.url).pathname],
      { encoding: 'utf8' }).split('\n').filter((name) => name && !name.endsWith('/')).sort();
    const files = (await readdir(site, { recursive: true, withFileTypes: true })).filter((entry) => entry.isFile())
      .map((entry) => join('vorlane', relative(site, join(entry.parentPath ?? entry.path, entry.name)))).sort();
    assert.deepEqual(zipped, files);
    for (const file of ['vorlane/index.html', 'vorlane/vorlane.wasm.br', 'vorlane/vorlane.wasm.gz', 'vorlane/sw.js', 'vorlane/teacher.html']) {
      assert.ok(zipped.includes(file), file);
    }
  });

  test('Debian\'s nginx set up as web/deploy/nginx-vorlane.conf: the types, the copies, the headers, the page', async () => {
    const root = await mkdtemp(join(tmpdir(), 'vorlane-nginx-site-'));
    await cp(site, join(root, 'vorlane'), { recursive: true });
    const nginx = await startStaticServer('nginx', root, {
      extra: `include ${new URL('../deploy/nginx-vorlane.conf', import.meta.url).pathname};`,
      modules: ['/usr/share/nginx/modules/ngx_http_brotli_static_module.so'],
    });
    const { browser, profile } = await launchBrowser();
    try {
      const kRows = [
        ['vorlane/', 'br', 'text/html', 'br', 'no-cache'],
        ['vorlane/sw.js', 'gzip', 'application/javascript', 'gzip', 'no-cache'],
        ['vorlane/teacher.html', '', 'text/html', undefined, 'no-cache'],
        ['vorlane/vorlane.wasm', 'gzip, br', 'application/wasm', 'br', undefined],
        ['vorlane/manifest.webmanifest', '', 'application/manifest+json', undefined, undefined],
        ['vorlane/teacher/LiberationSans-Bold.ttf', '', 'font/ttf', undefined, undefined],
      ];
      for (const [path, encodings, type, encoding, cache] of kRows) {
        const { response, body } = await ask(nginx.url + path, 'GET', encodings);
        const headers = response.headers;
        assert.deepEqual([headers['content-type'], headers['content-encoding'], headers['cache-control']], [type, encoding, cache], path);
        assert.match(headers['content-security-policy'], /frame-ancestors 'none'$/, path);
        const file = await readFile(join(site, path.slice('vorlane/'.length) || 'index.html'));
        assert.ok(({ br: brotliDecompressSync, gzip: gunzipSync }[encoding] ?? ((b) => b))(body).equals(file), path);
      }
      // The page under the header's policy and the served types.
      const { page, problems } = await openProgram(browser, `${nginx.url}vorlane/`);
      assert.ok(await crossing(page), 'the angles are shown');
      await page.evaluate(() => navigator.serviceWorker.ready);
      assert.deepEqual(problems, []);
    } finally {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
      await nginx.close();
      await rm(root, { recursive: true, force: true });
    }
  });

  // The outer page of another site (another port), from a server that sends no policy.
  for (const [name, embeds] of [["frame-ancestors 'none', as the block sends it", false], ['the header without it', true]]) {
    test(`embedded in another site's page, with ${name}`, async () => {
      const root = await mkdtemp(join(tmpdir(), 'vorlane-embed-'));
      await cp(site, join(root, 'vorlane'), { recursive: true, filter: (path) => !/\.(gz|br)$/.test(path) });
      const block = await readFile(new URL('../deploy/nginx-vorlane.conf', import.meta.url), 'utf8');
      await writeFile(join(root, 'vorlane.conf'), embeds ? block.replaceAll("; frame-ancestors 'none'", '') : block);
      const nginx = await startStaticServer('nginx', root, { extra: `include ${join(root, 'vorlane.conf')};`,
        modules: ['/usr/share/nginx/modules/ngx_http_brotli_static_module.so'] });
      const outer = await mkdtemp(join(tmpdir(), 'vorlane-outer-'));
      await writeFile(join(outer, 'course.html'), `<!DOCTYPE html><title>Course</title><iframe src="${nginx.url}vorlane/"></iframe>`);
      const course = await startStaticServer('python', outer);
      const { browser, profile } = await launchBrowser();
      try {
        const page = await browser.newPage();
        await page.goto(`${course.url}course.html`);
        const frame = await (await page.waitForSelector('iframe')).contentFrame();
        const started = await frame.waitForSelector('html[data-ready]', { timeout: 5000 }).then(() => true, () => false);
        assert.equal(started, embeds);
      } finally {
        await browser.close();
        await rm(profile, { recursive: true, force: true });
        await course.close();
        await nginx.close();
        await rm(root, { recursive: true, force: true });
        await rm(outer, { recursive: true, force: true });
      }
    });
  }

  test('each precompressed copy is its file, dated as it', async () => {
    for (const entry of await readdir(site, { recursive: true, withFileTypes: true })) {
      const path = join(entry.parentPath ?? entry.path, entry.name);
      if (!entry.isFile() || /\.(gz|br)$/.test(path)) continue;
      const file = await readFile(path);
      for (const [suffix, decode] of [['.gz', gunzipSync], ['.br', brotliDecompressSync]]) {
        assert.ok(decode(await readFile(path + suffix)).equals(file), path + suffix);
        assert.equal((await stat(path + suffix)).mtimeMs, (await stat(path)).mtimeMs, path + suffix);
      }
    }
  });
});
