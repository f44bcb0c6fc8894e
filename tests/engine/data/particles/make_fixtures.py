#!/usr/bin/env python3
# Writes the particle fixture files of the engine tests into the folder given:
#   python3 make_fixtures.py tests/engine/data/particles
# The embedded pictures are PNG files, gzip'd and base64'd as the particle designer
# stores them; lengths are written for scale-2 screens.
import zlib, struct, base64, gzip, io, sys
def png(w, h, pixel):
    raw = b''
    for y in range(h):
        raw += b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(w))
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
def embedded(data):
    buf = io.BytesIO()
    with gzip.GzipFile(fileobj=buf, mode='wb', mtime=0) as g:
        g.write(data)
    return base64.b64encode(buf.getvalue()).decode()

def plist(entries):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>']
    def val(v, ind):
        if isinstance(v, bool): return [ind + ('<true/>' if v else '<false/>')]
        if isinstance(v, int): return [ind + '<integer>%d</integer>' % v]
        if isinstance(v, float): return [ind + '<real>%g</real>' % v]
        if isinstance(v, str): return [ind + '<string>%s</string>' % v]
        if isinstance(v, list):
            r = [ind + '<array>']
            for e in v: r += val(e, ind + '\t')
            return r + [ind + '</array>']
        if isinstance(v, dict):
            r = [ind + '<dict>']
            for k in v:
                r.append(ind + '\t<key>%s</key>' % k)
                r += val(v[k], ind + '\t')
            return r + [ind + '</dict>']
    for k in entries:
        out.append('\t<key>%s</key>' % k)
        out += val(entries[k], '\t')
    return '\n'.join(out + ['</dict>', '</plist>', ''])

white = png(8, 8, lambda x, y: (255, 255, 255, 255))
strip = png(24, 8, lambda x, y: [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255)][x // 8])
d = sys.argv[1]

red = {'startColorRed': 1.0, 'startColorGreen': 0.0, 'startColorBlue': 0.0, 'startColorAlpha': 1.0,
       'finishColorRed': 1.0, 'finishColorGreen': 0.0, 'finishColorBlue': 0.0, 'finishColorAlpha': 1.0}
spot = {'maxParticles': 1, 'duration': -1.0, 'particleLifespan': 100.0, 'emitterType': 0,
        'positionType': 0, 'startParticleSize': 16.0, 'finishParticleSize': -1.0,
        'sourcePositionx': 64.0, 'sourcePositiony': 64.0, 'blendFunction': 'Normal',
        'textureFileName': 'ParticleSpot.png', 'textureImageData': embedded(white)}
spot.update(red)
open(d + '/Spot.plist', 'w').write(plist(spot))

white4 = {'startColorRed': 1.0, 'startColorGreen': 1.0, 'startColorBlue': 1.0, 'startColorAlpha': 1.0,
          'finishColorRed': 1.0, 'finishColorGreen': 1.0, 'finishColorBlue': 1.0, 'finishColorAlpha': 1.0}
def frame(i):
    return {'name': 'frame%d' % i, 'rect': '{{%d, 0}, {16, 16}}' % (16 * i), 'offset': '{0, 0}',
            'sourceSize': '{16, 16}', 'rotated': False}
anim = {'maxParticles': 1, 'duration': -1.0, 'particleLifespan': 0.25, 'emitterType': 0,
        'positionType': 1, 'startParticleSize': 16.0, 'finishParticleSize': -1.0,
        'sourcePositionx': 64.0, 'sourcePositiony': 64.0, 'framesOption': 'Animated',
        'spriteFrame': [frame(0), frame(1), frame(2)],
        'textureFileName': 'ParticleStrip.png', 'textureImageData': embedded(strip)}
anim.update(white4)
open(d + '/Animated.plist', 'w').write(plist(anim))

open(d + '/Defaults.plist', 'w').write(plist({'maxParticles': 5}))
open(d + '/NamelessPicture.plist', 'w').write(plist({'maxParticles': 2, 'textureImageData': '%%% not base64 %%%'}))
corrupt = {'maxParticles': 2, 'particleLifespan': 1.0, 'startParticleSize': 16.0,
           'textureFileName': 'ParticleCorrupt.png', 'textureImageData': embedded(white)[:40]}
open(d + '/CorruptTexture.plist', 'w').write(plist(corrupt))
open(d + '/Pixel.plist', 'w').write(plist({'maxParticles': 3, 'ClassName': 'QKParticleSystemPixel'}))
open(d + '/UnknownClass.plist', 'w').write(plist({'maxParticles': 3, 'ClassName': 'QKNoSuchSystem'}))
open(d + '/NotASystem.plist', 'w').write(plist({'maxParticles': 3, 'ClassName': 'QKNode'}))
open(d + '/Physical.plist', 'w').write(plist({'maxParticles': 3, 'isPhysical': True}))
# A damaged explosion: numbers written as lists and as words, a count below zero, a texture named
# by a number; a number written as text is still a number.
damaged = {'maxParticles': -1, 'duration': 0.1, 'particleLifespan': [0.45], 'speed': 'fast', 'angle': '90',
           'startParticleSize': {'size': 30.0}, 'emitterType': 0, 'blendFunction': 'Additive',
           'textureFileName': 12}
open(d + '/Damaged.plist', 'w').write(plist(damaged))
