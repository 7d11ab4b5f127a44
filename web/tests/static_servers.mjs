// SPDX-License-Identifier: GPL-3.0-or-later
// Plain static servers as schools run them, each a process of its own on a free port of
// 127.0.0.1, serving a folder with its default types and no Cache-Control: python's
// http.server, and Debian's nginx with its own configuration in a temporary folder (never the
// system's service).
import { spawn } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const freePort = () => new Promise((done) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => done(port));
  });
});

async function answering(url, child, log) {
  for (let tries = 0; tries < 100; ++tries) {
    if (child.exitCode !== null) throw new Error(`the server ended: ${log()}`);
    try {
      await fetch(url, { method: 'HEAD' });
      return;
    } catch {
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  throw new Error(`the server does not answer: ${log()}`);
}

// Debian's nginx as its default site serves files, with what a technician may add inside
// the server block (`extra`) and modules to load.
function nginxConfig(folder, root, port, { extra = '', modules = [] }) {
  return `${modules.map((module) => `load_module ${module};\n`).join('')}daemon off;
master_process off;
pid ${folder}/nginx.pid;
error_log ${folder}/error.log;
events {}
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  sendfile on;
  access_log ${folder}/access.log;
  client_body_temp_path ${folder}/body;
  proxy_temp_path ${folder}/proxy;
  fastcgi_temp_path ${folder}/fastcgi;
  uwsgi_temp_path ${folder}/uwsgi;
  scgi_temp_path ${folder}/scgi;
  server {
    listen 127.0.0.1:${port};
    root ${root};
    index index.html;
    ${extra}
  }
}
`;
}

// Starts `kind` ('python', 'nginx' or 'busybox') on `root`; `close()` ends it, and
// `asked()` lists the paths asked for so far, as the server logs them (not busybox).
export async function startStaticServer(kind, root, options = {}) {
  const port = await freePort();
  const folder = await mkdtemp(join(tmpdir(), `vorlane-${kind}-`));
  let command;
  if (kind === 'python') {
    command = ['/usr/bin/python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', root]];
  } else if (kind === 'nginx') {
    await writeFile(join(folder, 'nginx.conf'), nginxConfig(folder, root, port, options));
    command = ['/usr/sbin/nginx', ['-p', folder, '-c', join(folder, 'nginx.conf')]];
  } else if (kind === 'busybox') {
    command = ['/usr/bin/busybox', ['httpd', '-f', '-p', `127.0.0.1:${port}`, '-h', root]];
  } else {
    throw new Error(`no such server: ${kind}`);
  }
  let output = '';
  const child = spawn(command[0], command[1], { stdio: ['ignore', 'pipe', 'pipe'] });
  child.stdout.on('data', (data) => { output += data; });
  child.stderr.on('data', (data) => { output += data; });
  const url = `http://127.0.0.1:${port}/`;
  await answering(url, child, () => output);
  const logged = async () => (kind === 'nginx' ? readFile(join(folder, 'access.log'), 'utf8') : output);
  return {
    url,
    async asked() {
      return [...(await logged()).matchAll(/"(?:GET|HEAD) (\S+) HTTP/g)].map((match) => match[1]);
    },
    async close() {
      if (child.exitCode === null) {
        const ended = new Promise((done) => child.once('exit', done));
        child.kill();
        await ended;
      }
      await rm(folder, { recursive: true, force: true });
    },
  };
}
