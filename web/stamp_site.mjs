// SPDX-License-Identifier: GPL-3.0-or-later
// Stamps the built site with its contents: each page's style sheet linked by its digest
// (`vorlane.css?v=…`), since Firefox keeps a style sheet in memory across pages and would
// give a new version's page the old one without asking the service worker; then sw.js,
// written from its template, with the version of the pupil's files and of the teacher's
// (each a digest of the files) and every file with the digest of its contents, which the
// worker checks what it keeps against.
// Usage: node stamp_site.mjs TEMPLATE SITE PUPIL_FILE... -- TEACHER_FILE...
// (the pupil's first file is the page, kept under the folder's address)
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';

const sha256 = (body) => createHash('sha256').update(body);

function stampStyleLinks(page) {
  const html = readFileSync(page, 'utf8');
  writeFileSync(page, html.replace(/(<link rel="stylesheet" href=")([^"?]+)(?:\?v=[^"]*)?"/g, (link, start, file) =>
    `${start}${file}?v=${sha256(readFileSync(join(dirname(page), file))).digest('hex').slice(0, 12)}"`));
}

export function stampSite(template, site, pupil, teacher) {
  for (const page of [pupil[0], ...teacher.filter((file) => file.endsWith('.html'))]) stampStyleLinks(join(site, page));
  const source = readFileSync(template, 'utf8');
  const read = (file) => readFileSync(join(site, file));
  const version = (files, extra = []) => {
    const hash = createHash('sha256');
    for (const body of [...files.map(read), ...extra]) hash.update(body);
    return hash.digest('hex').slice(0, 12);
  };
  const digest = (file) => `sha256-${sha256(read(file)).digest('base64')}`;
  const listed = (files, page) => JSON.stringify(files.map((file) => [file === page ? './' : file, digest(file)]));
  const filled = source
    .replace('@VERSION@', `vorlane-${version(pupil, [source])}`)
    .replace('@FILES@', listed(pupil, pupil[0]))
    .replace('@TEACHER_VERSION@', `vorlane-teacher-${version(teacher)}`)
    .replace('@TEACHER_FILES@', listed(teacher, null));
  writeFileSync(join(site, 'sw.js'), filled);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [template, site, ...rest] = process.argv.slice(2);
  const split = rest.indexOf('--');
  stampSite(template, site, rest.slice(0, split), rest.slice(split + 1));
}
