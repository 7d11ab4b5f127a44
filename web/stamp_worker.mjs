// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the site's sw.js from its template: the version of the pupil's files and of the
// teacher's (each a digest of the files), and every file with the digest of its contents,
// which the worker checks what it keeps against.
// Usage: node stamp_worker.mjs TEMPLATE SITE PUPIL_FILE... -- TEACHER_FILE...
// (the pupil's first file is the page, kept under the folder's address)
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export function stampWorker(template, site, pupil, teacher) {
  const source = readFileSync(template, 'utf8');
  const read = (file) => readFileSync(join(site, file));
  const version = (files, extra = []) => {
    const hash = createHash('sha256');
    for (const body of [...files.map(read), ...extra]) hash.update(body);
    return hash.digest('hex').slice(0, 12);
  };
  const digest = (file) => `sha256-${createHash('sha256').update(read(file)).digest('base64')}`;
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
  stampWorker(template, site, rest.slice(0, split), rest.slice(split + 1));
}
