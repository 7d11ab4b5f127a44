// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the pupil's page as one HTML file, which runs opened from a file (a USB stick, a
// shared drive), where a browser loads no module and no other file: the style, the icon,
// the loader with the program inside it, and the page's modules joined into one script,
// each allowed by its digest in the page's Content-Security-Policy. It keeps nothing for
// use offline (no service worker, no manifest): it is on the pupil's disk already.
// Usage: node one_file.mjs SITE ONE_FILE_LOADER OUTPUT
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const kImport = /^import \{([^}]*)\} from '\.\/([\w-]+)\.js';$/;
const kExport = /^export (?:async function|function|const|let|class) (\w+)/;

// The page's modules as one: each imported one, in the order they are needed, inside a
// function that gives what it exports; the first, `entry`, as it is (its top-level await
// kept). Only the forms the page writes are taken: any other import or export fails.
function joinModules(site, entry) {
  const done = new Set();
  const parts = [];
  const moduleName = (name) => `module_${name.replace(/-/g, '_')}`;
  const take = (name, isEntry) => {
    if (done.has(name)) return;
    done.add(name);
    const exported = [];
    const lines = readFileSync(join(site, `${name}.js`), 'utf8').split('\n').map((line) => {
      const imported = kImport.exec(line);
      if (imported) {
        take(imported[2], false);
        const names = imported[1].split(',').map((part) => part.trim().replace(/ as /, ': ')).filter(Boolean);
        return `const { ${names.join(', ')} } = ${moduleName(imported[2])};`;
      }
      const exporting = kExport.exec(line);
      if (exporting) {
        exported.push(exporting[1]);
        return line.slice('export '.length);
      }
      if (/^\s*(import|export)\b/.test(line)) throw new Error(`${name}.js: cannot join "${line}"`);
      return line;
    });
    parts.push(isEntry ? lines.join('\n')
      : `const ${moduleName(name)} = (() => {\n${lines.join('\n')}\nreturn { ${exported.join(', ')} };\n})();`);
  };
  take(entry, true);
  return parts.join('\n');
}

const [site, loader, output] = process.argv.slice(2);
const read = (file) => readFileSync(join(site, file), 'utf8');
const digest = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
const scripts = [read('page-failure.js'), readFileSync(loader, 'utf8'), joinModules(site, 'page')];
const style = read('vorlane.css');
for (const text of [...scripts, style]) {
  if (/<\/(script|style)/i.test(text)) throw new Error('a script or the style would end its element early');
}
const policy = `default-src 'none'; script-src ${scripts.map(digest).join(' ')} 'wasm-unsafe-eval'; ` +
  `style-src ${digest(style)}; img-src data:; connect-src data:; base-uri 'none'; form-action 'none'`;
const icon = `data:image/svg+xml;base64,${Buffer.from(read('vorlane.svg')).toString('base64')}`;

let page = read('index.html');
const replace = (pattern, by) => {
  if (!pattern.test(page)) throw new Error(`index.html has no ${pattern}`);
  page = page.replace(pattern, by);
};
replace(/<html /, '<html data-one-file ');
replace(/(<meta http-equiv="Content-Security-Policy" content=")[^"]*"/, `$1${policy}"`);
replace(/(<link rel="icon" href=")vorlane\.svg"/, `$1${icon}"`);
replace(/<link rel="stylesheet" href="vorlane\.css(\?v=\w+)?">/, () => `<style>${style}</style>`);
// Inline scripts run where they stand: at the end of the body, once the window is there.
replace(/^<link rel="(manifest|preload|modulepreload)"[^>]*>\n/gm, '');
replace(/^<script[^>]*><\/script>\n/gm, '');
replace(/<\/body>/, () => `<script>${scripts[0]}</script>\n<script>${scripts[1]}</script>\n` +
  `<script type="module">${scripts[2]}</script>\n</body>`);
writeFileSync(output, page);
