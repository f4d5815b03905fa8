#!/usr/bin/python3
"""Measures what a player hears, on each sound card, headless. Run by hand,
not by the suite (a whole match on six cards takes a long while; python3-numpy
and, for the speech, sox and pocketsphinx with pocketsphinx-en-us from the
distribution):

  /usr/bin/python3 scripts/soundcheck.py <build> menus  [card ...]
  /usr/bin/python3 scripts/soundcheck.py <build> match  [card ...] [--innings N]
  /usr/bin/python3 scripts/soundcheck.py <build> speech [--pad] [--norm] [--keep folder]
  /usr/bin/python3 scripts/soundcheck.py <build> voice  [card ...] [--innings N] [--pad] [--norm]
                                                        [--keep folder]
  /usr/bin/python3 scripts/soundcheck.py <build> wav <file.wav> ...

menus: the title and some four minutes of the main menu (a key that does
  nothing there every 20 s keeps the attract mode away), then quit; the
  card's output between the first and the last sound holds no stretch of
  exact digital silence longer than 50 ms: each such stretch is listed.
match: an exhibition between two computer-managed sides, 9 innings unless
  --innings cuts it; the samples the card played at its full scale
  (clipped) are counted, and the loudest seconds listed.
speech: 100 clips of the disc's play-by-play, 50 chosen across the kinds
  of the clip book and 50 others at an even stride through it, each
  written as a WAV by korvasnd, raised to 16 kHz by sox and heard by
  pocketsphinx with its English model twice: with its general language
  model, and with a bigram model of the clip book's own texts written here
  (a judge who knows what a broadcast says); the word error rate of each
  against the clips' texts, over all, for each fifty and for each kind.
voice: the commentator in a match, as a player hears him: an exhibition
  (2 innings unless --innings says otherwise) captured with the debug log,
  whose "PBYP call" lines give each call's clips and the time it was
  queued; each clip is found in the capture (the clip's own samples,
  matched near that time and after the clip before it) and cut out; the
  voice-to-rest level of each call (the clips' share of the capture
  against everything else in the same span); and the word error rate of
  the clips cut from the match, heard as the speech measure hears them
  (with the clip book's bigrams), beside the same clips as the card plays
  them alone.
  The players' name clips are found but not judged (their texts are the
  league's). --keep keeps each call as cut from the match and the voice
  alone, for listening and spectrograms.
wav: the measures of the match for captures made by other means.

<card> is one of sb sbpro sb16 wss scape gus (all six when none is given;
the voice measure: sb16 and gus).
The captures are deleted once measured.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import numpy as np

CARDS = {"gus": 1, "wss": 2, "sb": 3, "sbpro": 4, "sb16": 5, "scape": 6}
ORDER = ["sb", "sbpro", "sb16", "wss", "scape", "gus"]
GAP_MS = 50


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def makedisc(build, work):
    disc, install = os.path.join(work, "disc"), os.path.join(work, "install")
    run([os.path.join(build, "tools", "mkdisc"), disc, install], stdout=subprocess.DEVNULL)
    return disc, install


def setcard(build, install, card):
    # The sample install names no card; the game opens the one its
    # settings name.
    name = next((n for n in os.listdir(install) if n.lower() == "install.dat"), "INSTALL.DAT")
    run([os.path.join(build, "tools", "korvainst"), os.path.join(install, name),
         "sound=%d" % CARDS[card], "type=1", "drive=4", "pbyp=1"])


def readwav(path):
    """The samples as an int array (frames x channels), 8-bit made signed
    around 0, with the format's full scale."""
    with open(path, "rb") as f:
        head = f.read(12)
        if head[:4] != b"RIFF" or head[8:12] != b"WAVE":
            raise SystemExit(path + ": not a WAV file")
        channels = rate = bits = None
        while True:
            h = f.read(8)
            if len(h) < 8:
                raise SystemExit(path + ": no data chunk")
            cid, size = h[:4], int.from_bytes(h[4:], "little")
            if cid == b"fmt ":
                fmt = f.read(size)
                channels = int.from_bytes(fmt[2:4], "little")
                rate = int.from_bytes(fmt[4:8], "little")
                bits = int.from_bytes(fmt[14:16], "little")
            elif cid == b"data":
                break
            else:
                f.seek(size, 1)
        offset = f.tell()
    if bits == 16:
        data = np.memmap(path, dtype="<i2", mode="r", offset=offset)
        low, high = -32768, 32767
        zero = 0
    else:
        data = np.memmap(path, dtype="u1", mode="r", offset=offset)
        low, high = 0, 255
        zero = 128
    n = len(data) // channels * channels
    return data[:n].reshape(-1, channels), rate, bits, low, high, zero


def silences(frames, zero, rate):
    """Stretches of exact digital silence (every channel) longer than
    GAP_MS between the first and the last sound: (start s, length s) each,
    and the silence before the first sound."""
    quiet = np.all(frames == zero, axis=1)
    loud = np.flatnonzero(~quiet)
    if len(loud) == 0:
        return None, []
    first, last = loud[0], loud[-1]
    q = quiet[first:last + 1].astype(np.int8)
    edges = np.diff(np.concatenate(([0], q, [0])))
    starts, ends = np.flatnonzero(edges == 1), np.flatnonzero(edges == -1)
    lengths = ends - starts
    keep = lengths > rate * GAP_MS / 1000
    return first / rate, [((first + s) / rate, n / rate) for s, n in zip(starts[keep], lengths[keep])]


def clipping(frames, low, high, rate):
    clipped = (frames == low) | (frames == high)
    total = int(clipped.sum())
    per = clipped.any(axis=1)
    seconds = len(frames) // rate
    counts = per[:seconds * rate].reshape(seconds, rate).sum(axis=1) if seconds else np.array([])
    return total, counts


def loudness(frames, rate, zero, full):
    seconds = len(frames) // rate
    x = frames[:seconds * rate].astype(np.float32) - zero
    x = x.reshape(seconds, rate, -1)
    peak = np.abs(x).max(axis=(1, 2)) / full
    rms = np.sqrt((x * x).mean(axis=(1, 2))) / full
    return peak, rms


def db(v):
    return 20 * np.log10(max(v, 1e-9))


def reportmatch(card, wav):
    frames, rate, bits, low, high, zero = readwav(wav)
    full = 32768.0 if bits == 16 else 128.0
    total, per = clipping(frames, low, high, rate)
    peak, rms = loudness(frames, rate, zero, full)
    print("%-6s %6.0f s at %d Hz, %d-bit %s: clipped samples %d (in %d seconds)" %
          (card, len(frames) / rate, rate, bits, "stereo" if frames.shape[1] == 2 else "mono",
           total, int((per > 0).sum())))
    print("       loudest seconds (peak dBFS, rms dBFS, clipped):")
    for s in np.argsort(-peak)[:6]:
        print("         %5d s  %6.2f  %6.2f  %d" % (s, db(peak[s]), db(rms[s]), per[s]))
    print("       level over the match: median rms %.1f dBFS, loudest second rms %.1f dBFS" %
          (db(float(np.median(rms))), db(float(rms.max()))))
    return total


def korvarun(build, disc, install, script, env_extra, timeout):
    env = dict(os.environ)
    env.update({"KORVA_HOST": "headless", "KORVA_CDROM": disc, "KORVA_DRIVE_C": install,
                "KORVA_DATE": "852076800", "TZ": "UTC", "KORVA_SCRIPT": script})
    env.update(env_extra)
    return subprocess.run([os.path.join(build, "shell", "korva")], env=env, timeout=timeout,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE).returncode


def menus(build, cards):
    work = tempfile.mkdtemp(prefix="soundcheck")
    try:
        disc, install = makedisc(build, work)
        script = os.path.join(work, "keys")
        with open(script, "w") as f:
            # The wheel turned and back keeps the main menu from going idle.
            f.write("20000 tap left\n+500 tap right\n")
            for _ in range(12):
                f.write("+20000 tap left\n+500 tap right\n")
            f.write("+3000 tap esc\n+1500 tap up\n+800 tap enter\n")
        for card in cards:
            setcard(build, install, card)
            wav = os.path.join(work, card + ".wav")
            code = korvarun(build, disc, install, script,
                            {"KORVA_SOUND": card, "KORVA_WAV": wav}, 1800)
            frames, rate, bits, low, high, zero = readwav(wav)
            lead, gaps = silences(frames, zero, rate)
            if lead is None:
                print("%-6s exit %d: the card played nothing" % (card, code))
            else:
                print("%-6s exit %d, %.0f s heard after %.2f s of silence from the card's start: "
                      "%d silences longer than %d ms%s" %
                      (card, code, len(frames) / rate - lead, lead, len(gaps), GAP_MS,
                       "" if not gaps else ": " + ", ".join("%.2f s at %.1f s" % (n, s)
                                                             for s, n in gaps[:8])))
            del frames
            os.remove(wav)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def match(build, cards, innings):
    work = tempfile.mkdtemp(prefix="soundcheck")
    try:
        disc, install = makedisc(build, work)
        script = os.path.join(work, "keys")
        with open(script, "w") as f:
            # The exhibition's screens as they come start a game between
            # two computer-managed sides; F9 leaves the newspaper; quit.
            f.write("20000 tap enter\n+1500 tap enter\n+1500 tap enter\n+1500 tap enter\n")
            f.write("7200000 tap f9\n+20000 tap f9\n+20000 tap f9\n")
            f.write("+20000 tap esc\n+1500 tap up\n+800 tap enter\n")
        fresh = os.path.join(work, "fresh")
        shutil.copytree(install, fresh)
        for card in cards:
            shutil.rmtree(install)
            shutil.copytree(fresh, install)
            setcard(build, install, card)
            wav = os.path.join(work, card + ".wav")
            extra = {"KORVA_SOUND": card, "KORVA_WAV": wav}
            if innings:
                extra["KORVA_INNINGLIMIT"] = str(innings)
            code = korvarun(build, disc, install, script, extra, 6 * 3600)
            if code != 0:
                print("%-6s the game ended with exit code %d" % (card, code))
            reportmatch(card, wav)
            os.remove(wav)
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ---- the play-by-play judged by a recogniser ----

# Clip numbers across the clip book's kinds: introductions, counts, pitch
# results, batted balls, hits, home runs, catches and plays at bases,
# situations, innings and scores, substitutions, injuries, fouls,
# positions and the fixed file's names.
SPEECHCLIPS = [
    1, 45, 130, 241, 252, 262, 272, 276, 283, 288, 296, 302, 312, 320, 333, 584, 590,
    770, 795, 832, 845, 853, 872, 878, 883, 917, 955, 962, 974, 988, 999, 1093, 1119,
    1186, 1193, 1204, 1212, 1219, 1227, 1240, 1290, 1418, 1431, 1500, 1531, 1537,
    1639, 2305, 4583, 4750,
]
# And as many others, taken at an even stride through the rest of the book.
OTHERS = 50

# The kinds by where they lie among the clip numbers (the first number of
# each), for the rates per kind.
KINDS = [
    (0, "batter's record"), (281, "pitches, counts"), (594, "earlier at-bats"),
    (770, "batted balls, hits"), (954, "drives, catches, bases"), (1002, "plays, situations"),
    (1238, "innings, scores"), (1498, "changes, injuries"), (1569, "endings, finals"),
    (4581, "positions, names, fouls"),
]


def kindof(clip):
    return [name for first, name in KINDS if clip >= first][-1]


# --pad: half a second of silence before and after each clip, which the
# recogniser's voice detection needs to find where speech starts.
PAD = []
# --norm: each clip brought to a peak of -14 dBFS, the level of the
# recordings the recogniser's model learnt from. Its cepstral mean starts
# from a prior for such a level and moves slowly: a clip of a second or two
# much louder is misheard for its level alone.
NORM = []


def words(text):
    return re.findall(r"[a-z']+", text.lower().replace("-", " "))


def wer(ref, hyp):
    r, h = words(ref), words(hyp)
    d = list(range(len(h) + 1))
    for i in range(1, len(r) + 1):
        prev, d[0] = d[0], i
        for j in range(1, len(h) + 1):
            cur = min(d[j] + 1, d[j - 1] + 1, prev + (r[i - 1] != h[j - 1]))
            prev, d[j] = d[j], cur
    return d[len(h)], len(r)


def booklm(sentences, known, path):
    """A bigram language model in ARPA form from the clip book's texts: a
    judge who knows what a broadcast says and in what order. Absolute
    discounting (0.5 off every seen pair) with the rest backed off to the
    words' own frequencies; a word the dictionary lacks breaks the sentence
    there."""
    uni, bi = {}, {}
    for s in sentences:
        run = []
        for w in words(s) + [None]:
            if w is not None and w in known:
                run.append(w)
                continue
            if run:
                seq = ["<s>"] + run + ["</s>"]
                for x in seq[1:]:
                    uni[x] = uni.get(x, 0) + 1
                for x, y in zip(seq, seq[1:]):
                    bi[(x, y)] = bi.get((x, y), 0) + 1
            run = []
    total = sum(uni.values())
    puni = {w: c / total for w, c in uni.items()}
    ctx, follow = {}, {}
    for (x, y), c in bi.items():
        ctx[x] = ctx.get(x, 0) + c
        follow.setdefault(x, []).append(y)
    discount = 0.5
    backoff = {}
    for x, c in ctx.items():
        left = discount * len(follow[x]) / c
        seen = sum(puni.get(y, 0) for y in follow[x])
        backoff[x] = left / max(1e-9, 1 - seen)
    lg = lambda v: np.log10(max(v, 1e-99))
    with open(path, "w") as f:
        f.write("\\data\\\nngram 1=%d\nngram 2=%d\n\n\\1-grams:\n" % (len(uni) + 1, len(bi)))
        f.write("-99 <s> %.4f\n" % lg(backoff.get("<s>", 1)))
        for w in sorted(uni):
            f.write("%.4f %s %.4f\n" % (lg(puni[w]), w, lg(backoff.get(w, 1))))
        f.write("\n\\2-grams:\n")
        for (x, y) in sorted(bi):
            f.write("%.4f %s %s\n" % (lg((bi[(x, y)] - discount) / ctx[x]), x, y))
        f.write("\n\\end\\\n")


def recognise(wav16, lm=None, dic=None):
    cmd = ["pocketsphinx_continuous", "-infile", wav16, "-logfn", "/dev/null"]
    if lm:
        cmd += ["-lm", lm, "-dict", dic]
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    return " ".join(out.split())


def clipbook(build):
    """Every clip's text by clip number, from korvasnd."""
    snd = os.path.join(build, "tools", "korvasnd")
    listing = subprocess.run([snd, "text"], stdout=subprocess.PIPE, text=True).stdout
    book = {}
    for line in listing.splitlines():
        number, text = line.split("\t", 1)
        book[int(number)] = text
    return book


def bookjudge(book, work):
    """The recogniser's vocabulary (the clip book's words it knows) and the
    bigram model of the book's texts: the dictionary's and the model's
    paths, and the book's words with how many the dictionary holds."""
    vocab = set()
    for text in book.values():
        vocab.update(words(text))
    dic = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict"
    known, lines = set(), []
    with open(dic) as f:
        for line in f:
            w = line.split(" ", 1)[0]
            base = w.split("(", 1)[0]
            if base in vocab:
                known.add(base)
                lines.append(line)
    small = os.path.join(work, "book.dict")
    with open(small, "w") as f:
        f.writelines(lines)
    lm = os.path.join(work, "book.lm")
    booklm(book.values(), known, lm)
    return small, lm, len(vocab), len(known)


def hear(wav, lm=None, dic=None):
    """What the recogniser hears in a WAV of any rate, brought to 16 kHz
    (with --norm and --pad as asked)."""
    w16 = wav[:-4] + "-16k.wav"
    run(["sox", wav, "-r", "16000", "-b", "16", "-c", "1", w16] + NORM + PAD)
    heard = recognise(w16, lm, dic)
    os.remove(w16)
    return heard


def speech(build, keep):
    work = tempfile.mkdtemp(prefix="soundcheck")
    try:
        disc, install = makedisc(build, work)
        snd = os.path.join(build, "tools", "korvasnd")
        # The largest install level's clip file holds every clip of the book.
        off = os.path.join(disc, "pbypdata", "maxpbyp.off")
        book = clipbook(build)
        rest = [c for c in sorted(book) if c not in SPEECHCLIPS]
        stride = len(rest) / OTHERS
        chosen = [(c, "first") for c in SPEECHCLIPS] + \
            [(rest[int(i * stride + stride / 2)], "others") for i in range(OTHERS)]
        items = []
        for c, group in chosen:
            wav = os.path.join(work, "clip%04d.wav" % c)
            run([snd, "clip", off, str(c), wav], stdout=subprocess.DEVNULL)
            items.append((c, group, book[c], wav))
        small, lm, nvocab, nknown = bookjudge(book, work)
        models = ["general", "book"]
        totals = {}
        print("%-9s %-40s | %-28s | %s" % ("clip", "text", "general model", "the clip book's bigrams"))
        for c, group, text, wav in items:
            heard = {"general": hear(wav), "book": hear(wav, lm, small)}
            for k, h in heard.items():
                e, n = wer(text, h)
                for key in ((k, "all"), (k, group), (k, kindof(c))):
                    t = totals.setdefault(key, [0, 0])
                    t[0] += e
                    t[1] += n
            print("%-9s %-40.40s | %-28.28s | %s" % ("%d %s" % (c, group[0]), text,
                                                      heard["general"], heard["book"]))
        print("\nword error rate (errors / words), general model | the clip book's bigrams:")
        for key in ["all", "first", "others"] + [name for _, name in KINDS]:
            cells = []
            for k in models:
                e, n = totals.get((k, key), [0, 0])
                cells.append("%4d / %4d = %3.0f %%" % (e, n, 100.0 * e / n) if n else "-")
            print("  %-24s %s | %s" % (key, cells[0], cells[1]))
        print("(the clip book's words: %d, of which the recogniser's dictionary holds %d)" %
              (nvocab, nknown))
        if keep:
            os.makedirs(keep, exist_ok=True)
            for _, _, _, wav in items:
                shutil.copy(wav, keep)
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ---- the commentator in a match ----

# The name clips of the data base's players, three forms of 700 (their
# texts are the league's, not the book's).
NAMECLIPS = [(2477, 1), (3177, 2), (3877, 3)]
# A clip is heard as soon as it is queued, or right after the clip before
# it when that still plays: it is looked for from a little before that
# place to a little after (the card's buffer and the stream's reads).
EARLY = 0.3
LATE = 1.0
# A clip is taken as found where its samples match the capture's this well
# (the normalised correlation; the clip alone in the capture gives 1).
FOUND = 0.2


def writewav16(path, x, rate):
    """Mono float samples (full scale 1) as a 16-bit WAV."""
    y = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with open(path, "wb") as f:
        size = len(y) * 2
        f.write(b"RIFF" + (36 + size).to_bytes(4, "little") + b"WAVEfmt " +
                (16).to_bytes(4, "little") + (1).to_bytes(2, "little") + (1).to_bytes(2, "little") +
                rate.to_bytes(4, "little") + (2 * rate).to_bytes(4, "little") +
                (2).to_bytes(2, "little") + (16).to_bytes(2, "little") + b"data" +
                size.to_bytes(4, "little"))
        f.write(y.tobytes())


def monofloat(path):
    """A WAV as mono float samples around 0 (full scale 1) and its rate."""
    frames, rate, bits, low, high, zero = readwav(path)
    full = 32768.0 if bits == 16 else 128.0
    return (frames.astype(np.float32) - zero).mean(axis=1) / full, rate


def readcalls(log):
    """The calls of the first match in the debug log: (ms, [clips]) each. A
    later match (the attract mode's demo) starts with its names patched
    anew. The console's other lines need not end theirs, so a call's line
    may begin after another's text."""
    calls, matches = [], 0
    with open(log, errors="replace") as f:
        for line in f:
            if "Open Players" in line:
                matches += 1
                if matches > 1:
                    break
            m = re.search(r"PBYP call at (\d+) ms:((?: -?\d+)*)$", line)
            if m and matches == 1:
                calls.append((int(m.group(1)), [int(c) for c in m.group(2).split()]))
    return calls


def locate(x, ref, lo, hi):
    """Where in x[lo:hi] ref starts, and how well it matches there (the
    correlation over the two signals' energy at that place)."""
    lo, hi = max(0, lo), min(len(x) - len(ref), hi)
    if hi <= lo:
        return None, 0.0
    seg = x[lo:hi + len(ref)].astype(np.float64)
    n = 1 << int(np.ceil(np.log2(len(seg) + len(ref))))
    corr = np.fft.irfft(np.fft.rfft(seg, n) * np.conj(np.fft.rfft(ref.astype(np.float64), n)), n)
    corr = corr[:hi - lo + 1]
    energy = np.concatenate(([0.0], np.cumsum(seg * seg)))
    window = energy[len(ref):len(ref) + len(corr)] - energy[:len(corr)]
    score = corr / np.sqrt(np.maximum(window, 1e-12) * float(np.dot(ref, ref)))
    best = int(np.argmax(score))
    return lo + best, float(score[best])


# The rate every card's driver mixes at in the game's mode (the Sound
# Blasters' time constant plays it at 21,739 Hz).
MIXRATE = 22050


class Clips:
    """Each clip's samples from the disc as the mixer steps through its
    11,025 Hz samples, a frame of MIXRATE at a time without interpolation."""

    def __init__(self, build, disc, install, work):
        self.snd = os.path.join(build, "tools", "korvasnd")
        self.off = os.path.join(install, "pbypdata.off")
        self.names = os.path.join(disc, "pbypdata", "players.off")
        self.rate, self.work, self.cache = MIXRATE, work, {}

    def clean(self, clip):
        """The clip at its own rate as a WAV file (None when not on the disc)."""
        wav = os.path.join(self.work, "clean%04d.wav" % clip)
        if os.path.exists(wav):
            return wav
        cmd = [self.snd, "clip", self.off, str(clip), wav]
        for base, form in NAMECLIPS:
            if base < clip <= base + 700:
                cmd = [self.snd, "name", self.names, str(clip - base), str(form), wav]
        if subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode:
            return None
        return wav

    def samples(self, clip):
        if clip not in self.cache:
            wav = self.clean(clip)
            if wav is None:
                self.cache[clip] = None
            else:
                x, rate = monofloat(wav)
                at = (np.arange(int(len(x) * self.rate / rate)) * rate // self.rate).astype(int)
                self.cache[clip] = x[np.minimum(at, len(x) - 1)]
        return self.cache[clip]


def findcalls(x, rate, calls, clips):
    """Each call's clips found in the capture x: a list per call of
    (clip, start, samples, score), start None for a clip not found (which
    is taken to have played where it was due, so the clips after it are
    looked for after it)."""
    found, end, offset = [], 0, None
    for ms, numbers in calls:
        queued = ms * rate // 1000
        heard = []
        for c in numbers:
            ref = clips.samples(c)
            if ref is None:
                # Not installed: not said.
                heard.append((c, None, ref, 0.0))
                continue
            if offset is None:
                # The timer started before the card: the first clip is
                # looked for over the minute round its time.
                due = queued
                lo, hi = queued - 60 * rate, queued + 60 * rate
            else:
                due = max(end, queued + offset)
                lo, hi = due - int(EARLY * rate), due + int(LATE * rate)
            if c == 0:
                # The pause says nothing to find.
                heard.append((c, None, ref, 0.0))
                end = due + len(ref)
                continue
            at, score = locate(x, ref, lo, hi)
            if at is None or score < FOUND:
                heard.append((c, None, ref, score))
                end = due + len(ref)
                continue
            if offset is None:
                offset = at - queued
            heard.append((c, at, ref, score))
            end = at + len(ref)
        found.append(heard)
    return found


def voicelevel(x, heard):
    """The voice against the rest over a call's span, in dB: each clip's
    share of the capture (its samples scaled to fit it best) against what
    is left."""
    spans = [(at, ref) for _, at, ref, _ in heard if at is not None]
    if not spans:
        return None, None
    start, stop = spans[0][0], max(at + len(ref) for at, ref in spans)
    voice = np.zeros(stop - start)
    for at, ref in spans:
        part = x[at:at + len(ref)]
        gain = float(np.dot(part, ref)) / max(float(np.dot(ref, ref)), 1e-12)
        voice[at - start:at - start + len(ref)] += gain * ref
    rest = x[start:stop] - voice
    return 10 * np.log10(max(float(np.dot(voice, voice)), 1e-12) /
                         max(float(np.dot(rest, rest)), 1e-12)), (start, stop, voice)


def voicerun(build, disc, fresh, install, work, card, innings):
    """The exhibition on the card from a fresh install: the game's exit
    code, the calls of its debug log, and the capture's path."""
    shutil.rmtree(install)
    shutil.copytree(fresh, install)
    setcard(build, install, card)
    wav, log = os.path.join(work, card + ".wav"), os.path.join(work, card + ".log")
    script = os.path.join(work, "keys")
    # Two innings bring the newspaper near 655 s of the PC's clock and a key
    # is taken from 680 s; a key in the match would open a panel. Each
    # inning more some 250 s, and room for longer games.
    late = 450000 * max(innings, 2)
    with open(script, "w") as f:
        f.write("20000 tap enter\n+1500 tap enter\n+1500 tap enter\n+1500 tap enter\n")
        f.write("%d tap f9\n+20000 tap f9\n+20000 tap f9\n" % late)
        f.write("+20000 tap esc\n+1500 tap up\n+800 tap enter\n")
    code = korvarun(build, disc, install, script,
                    {"KORVA_SOUND": card, "KORVA_WAV": wav, "KORVA_DEBUGLOG": log,
                     "KORVA_INNINGLIMIT": str(innings)}, 6 * 3600)
    return code, readcalls(log), wav


def isname(clip):
    return any(base < clip <= base + 700 for base, _ in NAMECLIPS)


def voicecard(build, disc, fresh, install, work, card, innings, book, judge, keep):
    code, calls, wav = voicerun(build, disc, fresh, install, work, card, innings)
    x, rate = monofloat(wav)
    found = findcalls(x, rate, calls, Clips(build, disc, install, work))
    small, lm = judge
    levels, match, alone, nclips, lost, judged = [], [0, 0], [0, 0], 0, 0, 0
    for i, heard in enumerate(found):
        level, span = voicelevel(x, heard)
        if level is None:
            continue
        levels.append(level)
        for c, at, ref, _ in heard:
            if ref is None or c == 0:
                continue
            nclips += 1
            lost += at is None
            if at is None or c not in book or isname(c):
                continue
            judged += 1
            cut, clean = os.path.join(work, "cut.wav"), os.path.join(work, "alone.wav")
            writewav16(cut, x[at:at + len(ref)], rate)
            writewav16(clean, ref, rate)
            for total, path in ((match, cut), (alone, clean)):
                e, n = wer(book[c], hear(path, lm, small))
                total[0] += e
                total[1] += n
        if keep:
            start, stop, voice = span
            writewav16(os.path.join(keep, "%s-call%03d.wav" % (card, i)), x[start:stop], rate)
            writewav16(os.path.join(keep, "%s-call%03d-voice.wav" % (card, i)), voice, rate)
    os.remove(wav)
    print("%-6s exit %d: %d calls logged, %d heard (%d clips, %d not found), %d clips judged" %
          (card, code, len(calls), len(levels), nclips, lost, judged))
    if levels:
        lv = np.array(levels)
        print("       voice against the rest: median %+.1f dB (10th-90th percentile %+.1f to %+.1f)" %
              (np.median(lv), np.percentile(lv, 10), np.percentile(lv, 90)))
    for name, (e, n) in (("cut from the match", match), ("the voice alone", alone)):
        if n:
            print("       word error, the clip book's bigrams, %-18s %5d / %5d = %5.1f %%" %
                  (name + ":", e, n, 100.0 * e / n))


def voice(build, cards, innings, keep):
    work = tempfile.mkdtemp(prefix="soundcheck")
    try:
        disc, install = makedisc(build, work)
        fresh = os.path.join(work, "fresh")
        shutil.copytree(install, fresh)
        book = clipbook(build)
        small, lm, _, _ = bookjudge(book, work)
        if keep:
            os.makedirs(keep, exist_ok=True)
        for card in cards:
            voicecard(build, disc, fresh, install, work, card, innings or 2, book, (small, lm),
                      keep)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 1
    build, what, rest = sys.argv[1], sys.argv[2], sys.argv[3:]
    innings = None
    keep = None
    if "--innings" in rest:
        i = rest.index("--innings")
        innings = int(rest[i + 1])
        del rest[i:i + 2]
    if "--pad" in rest:
        rest.remove("--pad")
        PAD[:] = ["pad", "0.5", "0.5"]
    if "--norm" in rest:
        rest.remove("--norm")
        NORM[:] = ["gain", "-n", "-14"]
    if "--keep" in rest:
        i = rest.index("--keep")
        keep = rest[i + 1]
        del rest[i:i + 2]
    if what == "wav":
        for w in rest:
            reportmatch(os.path.basename(w), w)
        return 0
    cards = rest or (["sb16", "gus"] if what == "voice" else ORDER)
    for c in cards:
        if c not in CARDS:
            print("unknown card " + c)
            return 1
    if what == "menus":
        menus(build, cards)
    elif what == "match":
        match(build, cards, innings)
    elif what == "speech":
        speech(build, keep)
    elif what == "voice":
        voice(build, cards, innings, keep)
    else:
        print(__doc__)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
