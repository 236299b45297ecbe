#!/usr/bin/env python3
"""For scripts/compare-outputs.sh: runs one build of the tool over a set of
cases (images whole and damaged, a missing file, a non-image, usage mistakes,
the options) in English and Japanese locales, on pipes and on terminals
(standard error alone, and both streams), and writes what each case gave
under OUT/CASE.LOCALE.STREAMS: standard output, standard error, the exit
status, and every file the run left with its size and SHA-256 (a report or a
DAT also whole).

Usage: compare_outputs.py TOOL IMAGES OUT SCRATCH
TOOL is copied to SCRATCH/bin/quombel-extract first, so that the usage line
a pipe gets shows the same path for every build compared."""
import fcntl, hashlib, os, pty, select, shutil, struct, subprocess, sys, termios, tty

tool, img, out, scratch = (os.path.abspath(a) for a in sys.argv[1:5])
os.makedirs(os.path.join(scratch, 'bin'), exist_ok=True)
shutil.copy(tool, os.path.join(scratch, 'bin', 'quombel-extract'))
tool = os.path.join(scratch, 'bin', 'quombel-extract')
shutil.rmtree(out, ignore_errors=True)
os.makedirs(out)

def prep_text(d): open(os.path.join(d, 'notes.txt'), 'w').write('hello\n')
def prep_progdir(d): os.mkdir(os.path.join(d, 'PROG')); os.mkdir(os.path.join(d, 'MUS05'))
def prep_readonly(d): os.mkdir(os.path.join(d, 'ro')); os.chmod(os.path.join(d, 'ro'), 0o555)
def prep_sha(d):
    open(os.path.join(d, 'list.sha1'), 'w').write(
        subprocess.run(['sh', '-c', f'cd {d} && mkdir g && cd g && {tool} ../img/demo.d88 >/dev/null 2>&1; sha1sum PROG MUS*'],
                       capture_output=True, text=True).stdout)
    shutil.rmtree(os.path.join(d, 'g'))
def prep_report(d): open(os.path.join(d, 'r.json'), 'w').write('{"report_version": 1, "tool_version": "x"}\n')
def prep_badlist(d): open(os.path.join(d, 'bad.sha1'), 'w').write('zz nothing\n')

I = lambda n: 'img/' + n
cases = {
  'demo': [I('demo.d88')],
  'master': [I('master.d88')],
  'data': [I('data.d88')],
  'master+data': [I('master.d88'), I('data.d88')],
  'two-masters': [I('two-masters.d88')],
  'prog-missing': [I('prog-missing.d88')],
  'mblock-missing': [I('mblock-missing.d88')],
  'dblock-missing': [I('dblock-missing.d88')],
  'marked': [I('marked.d88')],
  'label-missing': [I('label-missing.d88')],
  'other': [I('other.d88')],
  'cut': [I('cut.d88')],
  'tiny': [I('tiny.d88')],
  'data-noblock': [I('data-noblock.d88')],
  'missing': ['absent.d88'],
  'missing+demo': ['absent.d88', I('demo.d88')],
  'folder-image': ['img'],
  'text': (['notes.txt'], prep_text),
  'noargs': [],
  'unknown': ['--foo', I('demo.d88')],
  'map-alone': ['--map'],
  'report-alone': ['--report', 'r.json'],
  'report-dash': ['--report', '-', I('demo.d88')],
  'dash': ['-'],
  'help-img': ['--help', I('demo.d88')],
  'help': ['--help'], 'h': ['-h'], 'version': ['--version'],
  'dir-missing-arg': ['-d'],
  'repeat': ['--map', '--map', I('demo.d88')],
  'novalue': ['--map=x', I('demo.d88')],
  'toomany': [I('demo.d88')] * 70,
  'toomanylists': sum([['--verify', 'x'] for _ in range(10)], []) + [I('demo.d88')],
  'map': ['--map', I('demo.d88')],
  'map-damaged': ['--map', I('marked.d88')],
  'map-missing': ['--map', I('mblock-missing.d88')],
  'summary': ['--summary', I('demo.d88')],
  'summary-damaged': ['--summary', I('prog-missing.d88')],
  'summary-missing': ['--summary', 'absent.d88'],
  'summary-map': ['--summary', '--map', I('marked.d88')],
  'strict': ['--strict', I('marked.d88')],
  'merge': ['--merge', I('prog-missing.d88'), I('mblock-missing.d88')],
  'merge-write': ['--merge', '--write-image', 'm.d88', I('prog-missing.d88'), I('demo.d88')],
  'merge-missing': ['--merge', 'absent.d88', I('demo.d88')],
  'merge-summary': ['--summary', '--merge', I('prog-missing.d88'), I('marked.d88'), I('other.d88')],
  'checksums': ['--checksums', I('demo.d88')],
  'verify': (['--verify', 'list.sha1', I('demo.d88')], prep_sha),
  'verify-bad': (['--verify', 'list.sha1', I('marked.d88')], prep_sha),
  'verify-badlist': (['--verify', 'bad.sha1', I('demo.d88')], prep_badlist),
  'verify-nolist': (['--verify', 'nolist.sha1', I('demo.d88')]),
  'write-dat': ['--write-dat', 'd.dat', I('demo.d88')],
  'report': ['--report', 'r.json', I('marked.d88')],
  'report-eq': ['--report=r.json', I('demo.d88')],
  'report-over-earlier': (['--report', 'r.json', I('demo.d88')], prep_report),
  'report-over-image': ['--report', I('master.d88'), I('data.d88')],
  'report-over-text': (['--report', 'notes.txt', I('demo.d88')], prep_text),
  'report-over-dir': ['--report', 'img', I('demo.d88')],
  'report-prog': ['--report', 'PROG', I('demo.d88')],
  'dir': ['-d', 'out/x', I('demo.d88')],
  'dir-bad': (['-d', 'notes.txt/x', I('demo.d88')], prep_text),
  'check': ['-n', '--strict', I('demo.d88')],
  'check-report': ['-n', '--report', 'r.json', I('marked.d88')],
  'cannot-create': (['--report', 'r.json', I('demo.d88')], prep_progdir),
  'readonly': (['-d', 'ro', I('demo.d88')], prep_readonly),
  'write-image-over': ['--write-image', I('demo.d88'), I('demo.d88')],
}
locales = ['C', 'ja_JP.UTF-8']

def run_pty(args, cwd, env, err_tty, out_tty):
    fds = {}
    outr, outw = (None, None)
    m_err, s_err = pty.openpty() if err_tty else (None, None)
    m_out, s_out = pty.openpty() if out_tty else (None, None)
    for m in (m_err, m_out):
        if m is not None:
            fcntl.ioctl(m, termios.TIOCSWINSZ, struct.pack('HHHH', 24, 80, 0, 0))
    for s in (s_err, s_out):
        if s is not None:
            tty.setraw(s)
    p = subprocess.Popen([tool] + args, cwd=cwd, env=env,
                         stdout=s_out if out_tty else subprocess.PIPE,
                         stderr=s_err if err_tty else subprocess.PIPE, stdin=subprocess.DEVNULL)
    for s in (s_err, s_out):
        if s is not None: os.close(s)
    bufs = {m_err: b'', m_out: b''}
    live = [m for m in (m_err, m_out) if m is not None]
    pipes = [x for x in (p.stdout, p.stderr) if x is not None]
    pbufs = {x: b'' for x in pipes}
    while live or pipes:
        r, _, _ = select.select(live + pipes, [], [], 10)
        if not r: break
        for f in r:
            if f in pbufs:
                d = f.read1(65536) if hasattr(f, 'read1') else os.read(f.fileno(), 65536)
                if not d: pipes.remove(f)
                else: pbufs[f] += d
            else:
                try: d = os.read(f, 65536)
                except OSError: d = b''
                if not d: live.remove(f); os.close(f)
                else: bufs[f] += d
    rc = p.wait()
    o = bufs[m_out] if out_tty else pbufs[p.stdout]
    e = bufs[m_err] if err_tty else pbufs[p.stderr]
    return o, e, rc

modes = [('pipe', False, False), ('tty', True, False), ('ttyboth', True, True)]
for name, entry in cases.items():
    args, prep = (entry if isinstance(entry, tuple) else (entry, None))
    # A Shift_JIS terminal too; a pipe's bytes do not depend on the locale.
    for loc in locales + ['ja_JP.SJIS']:
        for mode, et, ot in modes:
            if loc == 'ja_JP.SJIS' and mode == 'pipe':
                continue
            d = os.path.join(scratch, 'run', name)
            shutil.rmtree(d, ignore_errors=True)
            os.makedirs(d)
            os.symlink(img, os.path.join(d, 'img'))
            if prep: prep(d)
            env = {'PATH': '/usr/bin:/bin', 'LANG': loc, 'LC_ALL': loc, 'HOME': '/tmp', 'TERM': 'xterm'}
            o, e, rc = run_pty(args, d, env, et, ot)
            res = os.path.join(out, f'{name}.{loc}.{mode}')
            os.makedirs(res)
            open(res + '/stdout', 'wb').write(o)
            open(res + '/stderr', 'wb').write(e)
            open(res + '/status', 'w').write(f'{rc}\n')
            lst = []
            for root, dirs, files in os.walk(d):
                dirs[:] = [x for x in dirs if x != 'img']
                for f in sorted(files):
                    pth = os.path.join(root, f)
                    b = open(pth, 'rb').read()
                    rel = os.path.relpath(pth, d)
                    lst.append(f'{rel} {len(b)} {hashlib.sha256(b).hexdigest()}')
                    if f.endswith('.json') or f.endswith('.dat'):
                        shutil.copy(pth, res + '/' + rel.replace('/', '_'))
            open(res + '/files', 'w').write('\n'.join(sorted(lst)) + '\n')
            for root, dirs, files in os.walk(d):
                for x in dirs: os.chmod(os.path.join(root, x), 0o755)
            shutil.rmtree(d)
