package turretmerge.host;

import java.math.BigInteger;

/**
 * The modulus and public exponent of an RSA private key in PKCS#8 DER form
 * (PrivateKeyInfo wrapping RSAPrivateKey). Encrypting needs only these two,
 * so the key file is read with a few lines of DER instead of a key factory.
 */
final class RsaKeyNumbers {
    private static final byte[] RSA_ENCRYPTION_OID = {
        0x2A, (byte) 0x86, 0x48, (byte) 0x86, (byte) 0xF7, 0x0D, 0x01, 0x01, 0x01};

    final BigInteger modulus;
    final BigInteger publicExponent;

    private RsaKeyNumbers(BigInteger modulus, BigInteger publicExponent) {
        this.modulus = modulus;
        this.publicExponent = publicExponent;
    }

    /** The numbers of a well-formed RSA key, or null for anything else. */
    static RsaKeyNumbers fromPkcs8(byte[] der) {
        try {
            Reader info = new Reader(der, 0, der.length).enter(0x30);
            info.integer();                                   // version
            Reader algorithm = info.enter(0x30);
            if (!java.util.Arrays.equals(algorithm.raw(0x06), RSA_ENCRYPTION_OID)) return null;
            byte[] inner = info.raw(0x04);
            Reader key = new Reader(inner, 0, inner.length).enter(0x30);
            key.integer();                                    // version
            BigInteger n = key.integer();
            BigInteger e = key.integer();
            if (n.signum() <= 0 || n.bitLength() < 1024 || e.compareTo(BigInteger.ONE) <= 0 || !e.testBit(0)) return null;
            return new RsaKeyNumbers(n, e);
        } catch (IllegalArgumentException malformed) {
            return null;
        }
    }

    /** A cursor over one DER element's contents. */
    private static final class Reader {
        private final byte[] data;
        private int pos;
        private final int end;

        Reader(byte[] data, int pos, int end) {
            this.data = data;
            this.pos = pos;
            this.end = end;
        }

        /** The contents of the next element, which must carry this tag. */
        byte[] raw(int tag) {
            int[] span = next(tag);
            return java.util.Arrays.copyOfRange(data, span[0], span[1]);
        }

        Reader enter(int tag) {
            int[] span = next(tag);
            return new Reader(data, span[0], span[1]);
        }

        BigInteger integer() {
            return new BigInteger(raw(0x02));
        }

        private int[] next(int tag) {
            if (pos + 2 > end || (data[pos] & 0xFF) != tag) throw new IllegalArgumentException("unexpected element");
            pos++;
            int len = data[pos++] & 0xFF;
            if (len >= 0x80) {
                int bytes = len & 0x7F;
                if (bytes == 0 || bytes > 3 || pos + bytes > end) throw new IllegalArgumentException("bad length");
                len = 0;
                for (int i = 0; i < bytes; i++) len = (len << 8) | (data[pos++] & 0xFF);
            }
            if (len == 0 && tag == 0x02 || len > end - pos) throw new IllegalArgumentException("bad length");
            int start = pos;
            pos += len;
            return new int[] {start, pos};
        }
    }
}
